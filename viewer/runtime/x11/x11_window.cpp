#include "viewer/runtime/x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <string>

#include "viewer/runtime/core/termination_signals.h"
#include "viewer/runtime/runtime_error.h"
#include "viewer/runtime/xlib/display_name.h"
#include "viewer/runtime/xlib/window_hints.h"
#include "viewer/runtime/xlib/x_error_handlers.h"

namespace viewer::runtime::x11 {

namespace {

// The name the desktop entry knows the window by (WM_CLASS).
constexpr char kWindowClass[] = "dulvokidney";

struct XFreeDeleter {
  void operator()(void* data) const { XFree(data); }
};

// Frames are 0x00RRGGBB words; the window must take them as they are.
bool takesFrameWords(Display* display) {
  const int screen = DefaultScreen(display);
  const Visual* visual = DefaultVisual(display, screen);
  if (DefaultDepth(display, screen) != 24 || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
    return false;
  }
  int count = 0;
  const std::unique_ptr<XPixmapFormatValues, XFreeDeleter> formats(XListPixmapFormats(display, &count));
  for (int i = 0; i < count; ++i) {
    if (formats.get()[i].depth == 24) return formats.get()[i].bits_per_pixel == 32;
  }
  return false;
}

Bool isUrgent(Display* /*display*/, XEvent* event, XPointer /*runtime*/) {
  switch (event->type) {
    case Expose:
    case ConfigureNotify:
    case MapNotify:
    case DestroyNotify:
    case ClientMessage: return True;
    default: return False;
  }
}

void setUtf8Property(Display* display, Window window, const char* name, const std::string& text) {
  XChangeProperty(display, window, XInternAtom(display, name, False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

void setAtomProperty(Display* display, Window window, const char* name, const char* value) {
  const Atom atom = XInternAtom(display, value, False);
  XChangeProperty(display, window, XInternAtom(display, name, False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&atom), 1);
}

}  // namespace

X11Window::X11Window(const SharedPictureMemory* memory) : memory_(memory) {
  catchTerminationSignals();
  xlib::installXErrorHandlers();
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    throw RuntimeError("cannot open the window: no display could be opened (" + xlib::describeDisplayAskedFor() + ")",
                       "the X server did not answer");
  }
  if (!takesFrameWords(display_)) {
    XCloseDisplay(display_);
    throw RuntimeError("cannot open the window", "the display does not show 24-bit true colour");
  }
  ownRequests_.emplace(display_);
  protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  ping_ = XInternAtom(display_, "_NET_WM_PING", False);
}

X11Window::~X11Window() {
  painter_.reset();
  if (window_ != None) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

void X11Window::open(const FormLayout& layout, const PixelGeometry& geometry, ScreenPoint at) {
  layout_ = layout;
  geometry_ = geometry;
  // One translator for every window made: a click begun on one may end on the next.
  if (!translator_) translator_.emplace(layout_);
  painter_.reset();
  if (window_ != None) XDestroyWindow(display_, window_);
  ownRequests_->watch("cannot open the window", [&] {
    createWindow(at);
    painter_.emplace(display_, window_, geometry_, memory_);
  });
  ownRequests_->watch("cannot show the window", [&] { XMapRaised(display_, window_); });
  XFlush(display_);
}

void X11Window::createWindow(ScreenPoint at) {
  clientWidth_ = geometry_.client.width;
  clientHeight_ = geometry_.client.height;
  XSetWindowAttributes attributes{};
  // No background: every exposed pixel is painted at once, so nothing flickers grey.
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                          PointerMotionMask | StructureNotifyMask;
  window_ = XCreateWindow(display_, DefaultRootWindow(display_), at.x, at.y,
                          static_cast<unsigned>(clientWidth_), static_cast<unsigned>(clientHeight_),
                          0, CopyFromParent, InputOutput, CopyFromParent,
                          CWBackPixmap | CWBitGravity | CWEventMask, &attributes);
  if (window_ == None) throw RuntimeError("cannot open the window", "the X server made none");

  // The caption goes in untouched: its runs of spaces are part of it. It is plain
  // ASCII, so WM_NAME (Latin-1) and _NET_WM_NAME (UTF-8) carry the same bytes.
  XStoreName(display_, window_, layout_.caption.c_str());
  setUtf8Property(display_, window_, "_NET_WM_NAME", layout_.caption);
  // Focus comes with the window: a manager gives it on map, no request races it.
  std::unique_ptr<XWMHints, XFreeDeleter> wmHints(XAllocWMHints());
  if (wmHints) {
    wmHints->flags = InputHint | StateHint;
    wmHints->input = True;
    wmHints->initial_state = NormalState;
    XSetWMHints(display_, window_, wmHints.get());
  }
  std::unique_ptr<XClassHint, XFreeDeleter> classHint(XAllocClassHint());
  if (classHint) {
    std::string name = kWindowClass;
    classHint->res_name = name.data();
    classHint->res_class = name.data();
    XSetClassHint(display_, window_, classHint.get());
  }
  xlib::setFixedSizeAt(display_, window_, clientWidth_, clientHeight_);
  xlib::setFixedDialogDecorations(display_, window_);
  setAtomProperty(display_, window_, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
  std::array<Atom, 2> protocols{deleteWindow_, ping_};
  XSetWMProtocols(display_, window_, protocols.data(), static_cast<int>(protocols.size()));
  // _NET_WM_PID means something only beside the machine it runs on.
  std::array<char, 256> host{};
  if (gethostname(host.data(), host.size() - 1) == 0) {
    XChangeProperty(display_, window_, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(host.data()),
                    static_cast<int>(std::string(host.data()).size()));
  }
  const long pid = getpid();
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
}

std::optional<PlacementSeen> X11Window::lookAtPlacement() {
  return xlib::lookAtPlacement(display_, window_);
}

void X11Window::requestClientOrigin(ScreenPoint to) {
  xlib::requestClientOrigin(display_, window_, to);
}

void X11Window::askManagerForClientOrigin(ScreenPoint to) {
  xlib::askManagerForClientOrigin(display_, window_, to);
}

void X11Window::placementSettled(const PlacementSeen& seen) {
  ownRequests_->watch("cannot show the window",
                      [&] { xlib::mapAgainIfDropped(display_, window_, seen); });
}

void X11Window::paintPicture(const PictureRef& picture) {
  ownRequests_->watch("Picture1 could not show its picture",
                      [&] { painter_->paintPicture(picture, clientWidth_, clientHeight_); });
}

void X11Window::paintAll(const PictureRef& picture) {
  ownRequests_->watch("cannot paint the window",
                      [&] { painter_->paintAll(picture, clientWidth_, clientHeight_); });
}

void X11Window::readWithoutInput() {
  XEvent event;
  while (XCheckIfEvent(display_, &event, isUrgent, nullptr) == True) handleUrgent(event);
}

void X11Window::startPump() { waiting_ = XEventsQueued(display_, QueuedAlready); }

// The queue holds whatever Xlib read, wherever it read it: in a wait for a picture put,
// say, after the last look for urgent events. So an urgent event can come up here too,
// and is handled as it would have been there. A keep-alive inside a procedure's count
// takes urgent events out of the queue, which leaves fewer than were counted: the pump
// never waits for the rest.
bool X11Window::nextInput(std::vector<InputEvent>& into) {
  if (waiting_ <= 0 || XEventsQueued(display_, QueuedAlready) == 0) {
    waiting_ = 0;
    return false;
  }
  --waiting_;
  XEvent event;
  XNextEvent(display_, &event);
  if (painter_->takeCompletion(event)) return true;
  if (isUrgent(display_, &event, nullptr) == True) {
    handleUrgent(event);
  } else {
    translator_->translate(event, into);
  }
  return true;
}

void X11Window::throwIfFailed() { ownRequests_->throwIfFailed(); }

void X11Window::handleUrgent(XEvent& event) {
  if (event.xany.window != window_) return;  // a window given up for a new one
  switch (event.type) {
    case Expose: news_.needsPaint = true; break;
    case ConfigureNotify:
      if (event.xconfigure.width != clientWidth_ || event.xconfigure.height != clientHeight_) {
        clientWidth_ = event.xconfigure.width;
        clientHeight_ = event.xconfigure.height;
        news_.needsPaint = true;
      }
      break;
    case DestroyNotify:
      if (event.xdestroywindow.window == window_) news_.destroyed = true;
      break;
    case MapNotify:
      xlib::takeFocusWithoutManager(display_, window_);
      break;
    case ClientMessage: {
      if (event.xclient.message_type != protocols_ || event.xclient.format != 32) break;
      const auto protocol = static_cast<Atom>(event.xclient.data.l[0]);
      if (protocol == deleteWindow_) news_.closeRequested = true;
      if (protocol == ping_) {
        // The manager asks whether the program still answers: it does, even mid-count.
        const Window root = DefaultRootWindow(display_);
        event.xclient.window = root;
        XSendEvent(display_, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
        XFlush(display_);
      }
      break;
    }
    default: break;
  }
}

void X11Window::hide() {
  if (window_ == None) return;
  ownRequests_->watch("cannot hide the window",
                      [&] { XWithdrawWindow(display_, window_, DefaultScreen(display_)); });
  XSync(display_, False);
}

}  // namespace viewer::runtime::x11
