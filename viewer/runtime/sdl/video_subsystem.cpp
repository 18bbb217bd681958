#include "viewer/runtime/sdl/video_subsystem.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "viewer/runtime/runtime_error.h"
#include "viewer/runtime/sdl/wayland_seat.h"
#include "viewer/runtime/core/termination_signals.h"
#include "viewer/runtime/xlib/display_name.h"
#include "viewer/runtime/xlib/x_error_handlers.h"

namespace viewer::runtime::sdl {

namespace {

// Where no session bus runs, the D-Bus library would start one on first use
// ("autolaunch") and leave it running after the program ends; SDL asks for the bus for
// input methods. A program that only shows a window must start no process, so the
// library is given an address that it cannot connect to, and everything that wants the
// bus does without it. A bus that does run, named or at its standard place, is used.
void keepDBusFromStartingABus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  if (runtimeDirectory != nullptr &&
      std::filesystem::exists(std::filesystem::path(runtimeDirectory) / "bus", ignored)) {
    return;
  }
  SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace

VideoSubsystem::VideoSubsystem() {
  // The viewer has no business outside its window: the screen saver and the screen
  // lock must work as if it were not running (SDL would hold them off by default).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  keepDBusFromStartingABus();
  // Where the screen offers a DirectColor visual, SDL takes it for its window, and the
  // GNOME family's managers (mutter, muffin, marco) then draw the whole frame around it
  // black: no title, no close box to be seen. The window needs no colour map of its
  // own; the TrueColor visual that other programs' windows have draws the same pixels.
  SDL_setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 0);
  // SDL would turn SIGINT and SIGTERM into a quit event seen only at the next pump, up
  // to a whole pause later; the runtime watches for them while it counts instead.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  catchTerminationSignals();
  // Before SDL opens its connection, so that SDL's own handler chains to ours.
  xlib::installXErrorHandlers();
  // Without a display SDL would fall back to an off-screen driver and "show" a window
  // nobody can see; only real displays will do, unless the user chose a driver. Wayland
  // is tried only where a Wayland session says it is there (probing it elsewhere makes
  // its library print complaints of its own ahead of our message), and only when it
  // offers a keyboard or pointer, without which SDL's driver crashes as it starts.
  const bool waylandSession = std::getenv("WAYLAND_DISPLAY") != nullptr;
  const bool waylandUsable = waylandSession && waylandOffersSeat();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, waylandUsable ? "x11,wayland" : "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string wayland =
        waylandSession && !waylandUsable ? "; the Wayland display offers no keyboard or pointer"
                                         : "";
    throw RuntimeError("cannot open the window: no display could be opened (" + xlib::describeDisplayAskedFor() +
                           wayland + ")",
                       SDL_GetError());
  }
  // Again after SDL_Init, in case SDL set a handler of its own for a lost connection.
  xlib::installXErrorHandlers();
  // On X, drawing goes through the window surface. Without this hint SDL would first
  // try a hidden OpenGL window (about 170 ms and 77 MiB at start-up) and then draw
  // through a renderer, which re-creates the X window and loses the properties set on
  // it. Wayland has no such surface of its own: there SDL must make one as it likes.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

VideoSubsystem::~VideoSubsystem() {
  if (!leaveUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace viewer::runtime::sdl
