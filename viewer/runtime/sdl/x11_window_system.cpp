#include "viewer/runtime/sdl/window_system.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "viewer/runtime/sdl/key_codes.h"
#include "viewer/runtime/xlib/own_requests.h"
#include "viewer/runtime/xlib/window_hints.h"

namespace viewer::runtime::sdl {

namespace {

bool x11Handles(SDL_Window& window, Display*& display, Window& xWindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xWindow = info.info.x11.window;
  return true;
}

// SDL's requests on its own connection, told apart by serial as the native program's are.
class XOwnRequests final : public OwnWindowRequests {
 public:
  explicit XOwnRequests(Display* display) : requests_(display) {}
  void watch(const char* what, const std::function<void()>& operation) override {
    requests_.watch(what, operation);
  }
  void throwIfFailed() override { requests_.throwIfFailed(); }

 private:
  xlib::OwnRequests requests_;
};

}  // namespace

std::unique_ptr<OwnWindowRequests> watchOwnRequests(SDL_Window& window) {
  Display* display = nullptr;
  Window xWindow = 0;
  // On Wayland, SDL's calls report their failures themselves.
  if (!x11Handles(window, display, xWindow)) return std::make_unique<OwnWindowRequests>();
  return std::make_unique<XOwnRequests>(display);
}

void applyFixedDialogFrame(SDL_Window& window, int width, int height) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Handles(window, display, xWindow)) return;
  xlib::setFixedDialogDecorations(display, xWindow);
  xlib::setFixedSizeAt(display, xWindow, width, height);
  XFlush(display);
}

void showWindow(SDL_Window& window) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Handles(window, display, xWindow)) {
    // On Wayland the compositor gives the focus to the window it shows.
    SDL_ShowWindow(&window);
    SDL_RaiseWindow(&window);
    return;
  }
  // A manager gives the focus on map; with none, the window takes it once it can hold
  // it (takeFocusOnceShown).
  XMapRaised(display, xWindow);
  XFlush(display);
}

void takeFocusOnceShown(SDL_Window& window) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (x11Handles(window, display, xWindow)) xlib::takeFocusWithoutManager(display, xWindow);
}

void showAgainIfDropped(SDL_Window& window, const PlacementSeen& seen) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Handles(window, display, xWindow)) return;
  xlib::mapAgainIfDropped(display, xWindow, seen);
  XFlush(display);
}

std::optional<PlacementSeen> lookAtPlacement(SDL_Window& window) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Handles(window, display, xWindow)) return std::nullopt;
  return xlib::lookAtPlacement(display, xWindow);
}

void requestClientOrigin(SDL_Window& window, ScreenPoint to) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (x11Handles(window, display, xWindow)) xlib::requestClientOrigin(display, xWindow, to);
}

void askManagerForClientOrigin(SDL_Window& window, ScreenPoint to) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (x11Handles(window, display, xWindow)) xlib::askManagerForClientOrigin(display, xWindow, to);
}

void syncWithDisplay(SDL_Window& window) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (x11Handles(window, display, xWindow)) XSync(display, False);
}

// SDL reads a whole batch of X events at once and stamps them with the time it read
// them; the press time that the user made comes only from the X event itself.
std::optional<std::uint32_t> primaryPressTime(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT) return std::nullopt;
  const SDL_SysWMmsg* message = event.syswm.msg;
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& xEvent = message->msg.x11.event;
  if (xEvent.type != ButtonPress || xEvent.xbutton.button != Button1) return std::nullopt;
  return static_cast<std::uint32_t>(xEvent.xbutton.time);
}

// Any X client may destroy another's window, and SDL reports no such thing: it would go
// on drawing into a window that is no more.
bool destroysWindow(const SDL_Event& event, SDL_Window& window) {
  if (event.type != SDL_SYSWMEVENT) return false;
  const SDL_SysWMmsg* message = event.syswm.msg;
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& xEvent = message->msg.x11.event;
  if (xEvent.type != DestroyNotify) return false;
  Display* display = nullptr;
  Window xWindow = 0;
  return x11Handles(window, display, xWindow) && xEvent.xdestroywindow.window == xWindow;
}

// X hands SDL the text as the keyboard's locale made it; the viewer's single-byte set
// here is Latin-1.
std::vector<std::int16_t> typedKeyCodes(std::string_view text) { return textToKeyCodes(text); }

}  // namespace viewer::runtime::sdl
