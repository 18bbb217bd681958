/*
 * Tells the window manager how to treat a window of fixed size, and reads back what it did with
 * it. The setters write properties on the window, while lookAtPlacement reports the client's
 * position, whether the window was reparented and whether its frame's extents are known. A caller
 * can compare that with the place it wanted and ask for a move through requestClientOrigin.
 */
#include "viewer/runtime/x11/window_hints.h"

#include <X11/Xutil.h>

#include <array>
#include <memory>

namespace viewer::runtime::x11 {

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
  // Xlib takes format 32 data as an array of long, even where long has 64 bits, so the element
  // type must stay long.
  std::array<long, kFieldCount> hints{};
  // The flags say which of the other fields count; input mode and status stay zero and unflagged.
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
  // Hints already on the window are read first, so that the write below keeps the fields not
  // changed here.
  XGetWMNormalHints(display, window, hints.get(), &supplied);
  // Equal minimum and maximum sizes are how a client says it cannot be resized.
  hints->min_width = hints->max_width = width;
  hints->min_height = hints->max_height = height;
  // Static gravity makes the requested position that of the client area itself, not of the frame's
  // corner.
  hints->win_gravity = StaticGravity;
  hints->flags |= PMinSize | PMaxSize | PWinGravity | USPosition;
  XSetWMNormalHints(display, window, hints.get());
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
    // If the query fails, this keeps its initial value.
    seen.managed = parent != root;
    if (children != nullptr) XFree(children);
  }
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* extents = nullptr;
  const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  // The length is in 32-bit units: four are asked for, one per side. Only their presence is used,
  // not their values.
  if (XGetWindowProperty(display, window, property, 0, 4, False, AnyPropertyType, &type, &format,
                         &items, &after, &extents) == Success) {
    seen.extentsKnown = type != None && items == 4;
  }
  if (extents != nullptr) XFree(extents);
  return seen;
}

void requestClientOrigin(Display* display, Window window, ScreenPoint to) {
  // Under a manager this is only a request, which it may alter or ignore.
  XMoveWindow(display, window, to.x, to.y);
  XFlush(display);
}

}  // namespace viewer::runtime::x11
