#include "viewer/runtime/xlib/window_hints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <memory>

namespace viewer::runtime::xlib {

namespace {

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

}  // namespace

void setFixedDialogDecorations(Display* display, Window window) {
  std::array<long, kFieldCount> hints{};
  hints[kFlags] = kMotifHintFunctions | kMotifHintDecorations;
  hints[kFunctions] = kMotifFunctionMove | kMotifFunctionClose;
  hints[kDecorations] = kMotifDecorationBorder | kMotifDecorationTitle;
  const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, property, property, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints.data()), kFieldCount);
}

void setFixedSizeAt(Display* display, Window window, int width, int height) {
  std::unique_ptr<XSizeHints, XFreeDeleter> hints(XAllocSizeHints());
  if (!hints) return;
  long supplied = 0;
  XGetWMNormalHints(display, window, hints.get(), &supplied);
  hints->min_width = hints->max_width = width;
  hints->min_height = hints->max_height = height;
  hints->win_gravity = StaticGravity;
  hints->flags |= PMinSize | PMaxSize | PWinGravity | USPosition;
  XSetWMNormalHints(display, window, hints.get());
}

namespace {

// Someone redirects the root's children: a window manager runs.
bool windowManagerRuns(Display* display) {
  XWindowAttributes root{};
  XGetWindowAttributes(display, DefaultRootWindow(display), &root);
  return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

}  // namespace

void takeFocusWithoutManager(Display* display, Window window) {
  if (!windowManagerRuns(display)) XSetInputFocus(display, window, RevertToParent, CurrentTime);
}

void mapAgainIfDropped(Display* display, Window window, const PlacementSeen& seen) {
  if (!seen.managed && windowManagerRuns(display)) XMapRaised(display, window);
}

PlacementSeen lookAtPlacement(Display* display, Window window) {
  PlacementSeen seen;
  const Window root = DefaultRootWindow(display);
  Window child = 0;
  XTranslateCoordinates(display, window, root, 0, 0, &seen.clientOrigin.x, &seen.clientOrigin.y,
                        &child);
  // A manager takes a window on by putting it into a frame of its own.
  Window treeRoot = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, window, &treeRoot, &parent, &children, &count) != 0) {
    seen.managed = parent != root;
    if (children != nullptr) XFree(children);
  }
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* extents = nullptr;
  const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  if (XGetWindowProperty(display, window, property, 0, 4, False, AnyPropertyType, &type, &format,
                         &items, &after, &extents) == Success) {
    seen.extentsKnown = type != None && items == 4;
  }
  if (extents != nullptr) XFree(extents);
  return seen;
}

namespace {

// Whether the running window manager says it takes _NET_MOVERESIZE_WINDOW.
bool managerTakesMoveMessages(Display* display) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  const Atom moveResize = XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                         &type, &format, &items, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    found = std::find(atoms, atoms + items, moveResize) != atoms + items;
  }
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

void requestClientOrigin(Display* display, Window window, ScreenPoint to) {
  XMoveWindow(display, window, to.x, to.y);
  XFlush(display);
}

// kwin holds a window that lies wholly in the work area inside it when the client
// itself asks for a move by a ConfigureRequest, so that on a screen larger than the
// window its title bar stays on screen; the same move asked in this message it takes as
// asked. The message goes second, not first: other managers (jwm) place a window a
// pixel off when asked this way with StaticGravity.
void askManagerForClientOrigin(Display* display, Window window, ScreenPoint to) {
  if (!managerTakesMoveMessages(display)) return;
  constexpr long kXGiven = 1L << 8;
  constexpr long kYGiven = 1L << 9;
  constexpr long kFromApplication = 1L << 12;
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = StaticGravity | kXGiven | kYGiven | kFromApplication;
  message.xclient.data.l[1] = to.x;
  message.xclient.data.l[2] = to.y;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &message);
  XFlush(display);
}

}  // namespace viewer::runtime::xlib
