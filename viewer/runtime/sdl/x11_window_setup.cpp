#include "viewer/runtime/sdl/x11_window_setup.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>
#include <memory>

namespace viewer::runtime::sdl {

namespace {

// Xlib's default handler ends the program on any protocol error. Every request this
// program makes after start-up can fail for reasons outside it: a window manager that
// has not made the window viewable yet (BadMatch from X_SetInputFocus), a window
// already gone when a quit races an event to it (BadWindow from X_SendEvent), a
// manager that provokes errors on purpose. None of them may end the program, and
// errors arrive long after the request that caused them, so none can be reported as
// the failure of one operation: they are ignored. A lost display still ends it.
int ignoreProtocolError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

[[noreturn]] int endOnLostDisplay(Display* /*display*/) {
  static constexpr char kMessage[] = "dulvokidney: lost the connection to the display\n";
  // Only async-signal-safe calls: the connection is gone and Xlib is mid-call.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

struct XFreeDeleter {
  void operator()(void* data) const { XFree(data); }
};

// The fields of the Motif window-manager hints property, in order.
enum MotifField { kFlags, kFunctions, kDecorations, kInputMode, kStatus, kFieldCount };
constexpr long kMotifHintFunctions = 1L << 0;
constexpr long kMotifHintDecorations = 1L << 1;
constexpr long kMotifFunctionMove = 1L << 2;
constexpr long kMotifFunctionClose = 1L << 5;
constexpr long kMotifDecorationBorder = 1L << 1;
constexpr long kMotifDecorationTitle = 1L << 3;

// Move and close only: no resize, minimize or maximize, and no window-menu icon.
void setMotifHints(Display* display, Window window) {
  std::array<long, kFieldCount> hints{};
  hints[kFlags] = kMotifHintFunctions | kMotifHintDecorations;
  hints[kFunctions] = kMotifFunctionMove | kMotifFunctionClose;
  hints[kDecorations] = kMotifDecorationBorder | kMotifDecorationTitle;
  const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, property, property, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints.data()), kFieldCount);
}

void setFixedSizeHints(Display* display, Window window, int width, int height) {
  std::unique_ptr<XSizeHints, XFreeDeleter> hints(XAllocSizeHints());
  if (!hints) return;
  long supplied = 0;
  XGetWMNormalHints(display, window, hints.get(), &supplied);
  hints->min_width = hints->max_width = width;
  hints->min_height = hints->max_height = height;
  // StaticGravity: the window's own position is where its client area goes, so the
  // frame grows outwards around it whatever the title bar's height.
  hints->win_gravity = StaticGravity;
  hints->flags |= PMinSize | PMaxSize | PWinGravity | USPosition;
  XSetWMNormalHints(display, window, hints.get());
}

bool x11Handles(SDL_Window& window, Display*& display, Window& xWindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xWindow = info.info.x11.window;
  return true;
}

}  // namespace

void installX11ErrorHandlers() {
  XSetErrorHandler(ignoreProtocolError);
  XSetIOErrorHandler(endOnLostDisplay);
}

void applyFixedDialogFrame(SDL_Window& window, int width, int height) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Handles(window, display, xWindow)) return;
  setMotifHints(display, xWindow);
  setFixedSizeHints(display, xWindow, width, height);
  XFlush(display);
}

std::optional<PlacementSeen> lookAtPlacement(SDL_Window& window) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Handles(window, display, xWindow)) return std::nullopt;
  PlacementSeen seen;
  const Window root = DefaultRootWindow(display);
  Window child = 0;
  XTranslateCoordinates(display, xWindow, root, 0, 0, &seen.clientOrigin.x,
                        &seen.clientOrigin.y, &child);
  // A manager takes a window on by putting it into a frame of its own.
  Window treeRoot = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, xWindow, &treeRoot, &parent, &children, &count) != 0) {
    seen.managed = parent != root;
    if (children != nullptr) XFree(children);
  }
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* extents = nullptr;
  const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  if (XGetWindowProperty(display, xWindow, property, 0, 4, False, AnyPropertyType, &type,
                         &format, &items, &after, &extents) == Success) {
    seen.extentsKnown = type != None && items == 4;
  }
  if (extents != nullptr) XFree(extents);
  return seen;
}

void requestClientOrigin(SDL_Window& window, ScreenPoint to) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Handles(window, display, xWindow)) return;
  XMoveWindow(display, xWindow, to.x, to.y);
  XFlush(display);
}

void syncWithDisplay(SDL_Window& window) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (x11Handles(window, display, xWindow)) XSync(display, False);
}

}  // namespace viewer::runtime::sdl
