#include "viewer/runtime/sdl/video_subsystem.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "viewer/runtime/program_end.h"
#include "viewer/runtime/sdl/x11_window_setup.h"

namespace viewer::runtime::sdl {

namespace {

// The display the user asked for, in words, for the message when it cannot be opened.
std::string displayName() {
  const char* display = std::getenv("DISPLAY");
  return display == nullptr || *display == '\0' ? std::string("DISPLAY is not set")
                                                 : "DISPLAY is " + std::string(display);
}

}  // namespace

VideoSubsystem::VideoSubsystem() {
  // Before SDL opens its connection, so that SDL's own handler chains to ours.
  installX11ErrorHandlers();
  // Drawing goes through the window surface. Without this hint SDL would first try a
  // hidden OpenGL window (about 170 ms and 77 MiB at start-up) and then draw through a
  // renderer, which re-creates the X window and loses the properties set on it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without a display SDL would fall back to an off-screen driver and "show" a window
  // nobody can see; only real displays will do, unless the user chose a driver. Wayland
  // is tried only where a Wayland session says it is there: probing it elsewhere makes
  // its library print complaints of its own ahead of our message.
  const bool waylandSession = std::getenv("WAYLAND_DISPLAY") != nullptr;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, waylandSession ? "x11,wayland" : "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw RuntimeError(
        "cannot open the window: no display could be opened (" + displayName() + ")",
        SDL_GetError());
  }
  // Again after SDL_Init, in case SDL set a handler of its own for a lost connection.
  installX11ErrorHandlers();
}

VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace viewer::runtime::sdl
