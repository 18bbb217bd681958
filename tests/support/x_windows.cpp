/*
 * Reads and steers windows on an X display from outside, through Xlib. Property reads meet in
 * readProperty, which windowTitle narrows to 8-bit text and longsProperty to 32-bit items; the
 * searches by title and by process build on those two. Requests go out through sendClientMessage
 * or XResizeWindow and are flushed without waiting for an effect, so a caller that needs the
 * result has to poll for it. No state is kept between calls.
 */
#include "tests/support/x_windows.h"

#include <X11/Xatom.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace testkit {

namespace {

// Frees what Xlib allocated. unique_ptr skips its deleter for a null pointer, so an empty child
// list needs no check.
struct XFreeDeleter {
  void operator()(void* data) const { XFree(data); }
};

// A window property as Xlib hands it over: items of `format` bits, owned.
struct PropertyValue {
  // `format` decides how the bytes are read: 8 means chars, 32 means longs. `count` is in items,
  // not bytes.
  std::unique_ptr<unsigned char, XFreeDeleter> data;
  int format = 0;
  unsigned long count = 0;
};

// Up to `longLength` 32-bit units of the property named `property`, of any type.
std::optional<PropertyValue> readProperty(Display* display, Window window, const char* property,
                                          long longLength) {
  const Atom name = XInternAtom(display, property, False);
  Atom type = None;
  PropertyValue value;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // A missing property also returns Success, but with null data, hence the second test. A property
  // that exists with no items has non-null data and a count of 0. Whatever lies beyond
  // `longLength` is left out without notice.
  if (XGetWindowProperty(display, window, name, 0, longLength, False, AnyPropertyType, &type,
                         &value.format, &value.count, &after, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  value.data.reset(data);
  return value;
}

std::vector<Window> childrenOf(Display* display, Window parent) {
  Window root = 0;
  Window ignored = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &ignored, &children, &count) == 0) return {};
  std::unique_ptr<Window, XFreeDeleter> owned(children);
  // The vector copies the list before `owned` frees it; a null list with count 0 gives an empty
  // vector.
  return {children, children + count};
}

// Depth first, each child before its own descendants, so a client inside a manager's frame is
// found too. `parent` itself is not tested.
std::optional<Window> searchTree(Display* display, Window parent, const std::string& title) {
  for (const Window child : childrenOf(display, parent)) {
    if (windowTitle(display, child, "_NET_WM_NAME") == title ||
        windowTitle(display, child, "WM_NAME") == title) {
      return child;
    }
    if (const std::optional<Window> found = searchTree(display, child, title)) return found;
  }
  return std::nullopt;
}

// The event is delivered to `target` but speaks of `about`; the two differ when a manager is
// addressed through the root window.
void sendClientMessage(Display* display, Window target, Window about, Atom type,
                       const std::vector<long>& data, long mask) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = about;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  // A client message of format 32 holds five longs: further items are dropped, and absent ones
  // stay 0 from the initializer.
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display, target, False, mask, &event);
  XFlush(display);
}

}  // namespace

std::optional<Window> findWindowByTitle(Display* display, const std::string& title) {
  // The tree, not _NET_CLIENT_LIST, so that it works without a window manager too.
  return searchTree(display, DefaultRootWindow(display), title);
}

// Needs a manager that keeps _NET_CLIENT_LIST. longsProperty stops at 64 items, so only the first
// 64 clients are considered.
std::optional<Window> viewableWindowOfProcess(Display* display, pid_t pid) {
  const std::optional<std::vector<long>> clients =
      longsProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST");
  if (!clients) return std::nullopt;
  for (const long id : *clients) {
    const auto client = static_cast<Window>(id);
    const std::optional<std::vector<long>> owner = longsProperty(display, client, "_NET_WM_PID");
    if (!owner || owner->empty() || owner->front() != static_cast<long>(pid)) continue;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, client, &attributes) == 0) continue;
    // A client that is unmapped, or has an unmapped ancestor, is passed over, and the search goes
    // on to the process's other windows.
    if (attributes.map_state == IsViewable) return client;
  }
  return std::nullopt;
}

// Climbs until the parent is the root. For a client in a frame, the first pass moves to the frame
// and the second returns it. The root has no parent and returns itself.
Window topLevelAncestor(Display* display, Window window) {
  for (;;) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return window;
    std::unique_ptr<Window, XFreeDeleter> owned(children);
    if (parent == root || parent == None) return window;
    window = parent;
  }
}

ScreenRect clientArea(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  int x = 0;
  int y = 0;
  Window child = 0;
  // attributes.x and y are relative to the parent, which may be a frame, so the window's own (0,
  // 0) is translated to root coordinates instead.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

// Reads at most 1024 units of 4 bytes, so 4096 bytes of title, with no conversion of encoding. A
// missing property and one that is not 8-bit both give an empty string.
std::string windowTitle(Display* display, Window window, const char* property) {
  const std::optional<PropertyValue> value = readProperty(display, window, property, 1024);
  if (!value || value->format != 8) return {};
  return {reinterpret_cast<const char*>(value->data.get()), value->count};
}

// Returns at most 64 items. An existing property without items gives an empty vector, not nullopt,
// so callers test for both before using front().
std::optional<std::vector<long>> longsProperty(Display* display, Window window,
                                               const char* property) {
  const std::optional<PropertyValue> value = readProperty(display, window, property, 64);
  if (!value || value->format != 32) return std::nullopt;
  // Xlib hands 32-bit items over as longs.
  const long* items = reinterpret_cast<const long*>(value->data.get());
  return std::vector<long>(items, items + value->count);
}

XSizeHints normalHints(Display* display, Window window) {
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display, window, &hints, &supplied) == 0) {
    throw std::runtime_error("the window has no WM_NORMAL_HINTS");
  }
  // `hints.flags` tells which of the fields the client has set.
  return hints;
}

void sendToManager(Display* display, Window window, const char* type,
                   const std::vector<long>& data) {
  // Managers listen on the root window with these substructure masks, so the message is sent there
  // and names `window` inside.
  sendClientMessage(display, DefaultRootWindow(display), window,
                    XInternAtom(display, type, False), data,
                    SubstructureRedirectMask | SubstructureNotifyMask);
}

// A manager may intercept the request and choose another size.
void resizeTo(Display* display, Window window, unsigned width, unsigned height) {
  XResizeWindow(display, window, width, height);
  XFlush(display);
}

void addWindowState(Display* display, Window window, const char* first, const char* second) {
  const long add = 1;
  const long fromTool = 2;
  // The items are action, first state, second state and source: maximizing sends {1, VERT, HORZ,
  // 2}. A 0 in third place means no second state.
  sendToManager(display, window, "_NET_WM_STATE",
                {add, static_cast<long>(XInternAtom(display, first, False)),
                 second != nullptr ? static_cast<long>(XInternAtom(display, second, False)) : 0,
                 fromTool});
}

void maximizeFromOutside(Display* display, Window window) {
  addWindowState(display, window, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
}

void requestClose(Display* display, Window window, CloseRoute route) {
  if (route == CloseRoute::DeleteWindowMessage) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const long deleteWindow = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    // With NoEventMask the server delivers the message to the client that created the window,
    // whatever events it has selected.
    sendClientMessage(display, window, window, protocols, {deleteWindow, CurrentTime}, NoEventMask);
    return;
  }
  // Source indication 2: a pager or test tool, which the manager obeys at once.
  sendToManager(display, window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

}  // namespace testkit
