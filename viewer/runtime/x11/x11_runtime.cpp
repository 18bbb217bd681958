#include "viewer/runtime/x11/x11_runtime.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "viewer/runtime/program_end.h"
#include "viewer/runtime/runtime_error.h"
#include "viewer/runtime/termination_signals.h"
#include "viewer/runtime/x11/window_hints.h"
#include "viewer/runtime/x11/x_error_handlers.h"

namespace viewer::runtime::x11 {

namespace {

// The name the desktop entry knows the window by (WM_CLASS).
constexpr char kWindowClass[] = "dulvokidney";

struct XFreeDeleter {
  void operator()(void* data) const { XFree(data); }
};

// The display the user asked for, in words, for the message when it cannot be opened.
std::string displayName() {
  const char* display = std::getenv("DISPLAY");
  return display == nullptr || *display == '\0' ? std::string("DISPLAY is not set")
                                                 : "DISPLAY is " + std::string(display);
}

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

// Someone redirects the root's children: a window manager runs.
bool windowManagerRuns(Display* display) {
  XWindowAttributes root{};
  XGetWindowAttributes(display, DefaultRootWindow(display), &root);
  return (root.all_event_masks & SubstructureRedirectMask) != 0;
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

X11Runtime::X11Runtime(const SharedPictureMemory* memory) : memory_(memory) {
  catchTerminationSignals();
  installXErrorHandlers();
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    throw RuntimeError("cannot open the window: no display could be opened (" + displayName() + ")",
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

X11Runtime::~X11Runtime() {
  painter_.reset();
  if (window_ != None) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

void X11Runtime::showWindow(const FormLayout& layout) {
  layout_ = layout;
  geometry_ = pixelGeometry(layout_);
  translator_.emplace(layout_);
  const ScreenPoint wanted{geometry_.client.left, geometry_.client.top};
  placement_.emplace(wanted);
  openWindowAt(wanted);
}

void X11Runtime::openWindowAt(ScreenPoint at) {
  painter_.reset();
  if (window_ != None) XDestroyWindow(display_, window_);
  ownRequests_->watch("cannot open the window", [&] {
    createWindow(at);
    painter_.emplace(display_, window_, geometry_, memory_);
  });
  ownRequests_->watch("cannot show the window", [&] { XMapRaised(display_, window_); });
  XFlush(display_);
  placement_->shown(at, milliseconds());
}

void X11Runtime::createWindow(ScreenPoint at) {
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
  setFixedSizeAt(display_, window_, clientWidth_, clientHeight_);
  setFixedDialogDecorations(display_, window_);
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

// Where the window manager put the window is known only once it has taken it on; see
// PlacementKeeper. Each look is a few round trips, made only in the window's first
// second or so.
void X11Runtime::keepPlacement() {
  if (!placement_ || window_ == None || !placement_->due(milliseconds())) return;
  const PlacementSeen seen = lookAtPlacement(display_, window_);
  switch (placement_->step(milliseconds(), seen)) {
    case PlacementStep::Move:
      requestClientOrigin(display_, window_, {geometry_.client.left, geometry_.client.top});
      break;
    case PlacementStep::MoveByMessage:
      askManagerForClientOrigin(display_, window_, {geometry_.client.left, geometry_.client.top});
      break;
    case PlacementStep::Recreate: openWindowAt(placement_->recreateAt()); break;
    case PlacementStep::Done:
      // A manager still starting up may drop a map request (openbox does): a window
      // that no running manager has taken on by now is shown once more.
      if (!seen.managed && windowManagerRuns(display_)) {
        ownRequests_->watch("cannot show the window", [&] { XMapRaised(display_, window_); });
      }
      break;
    case PlacementStep::Wait: break;
  }
}

// Painted at once rather than at the next pump: the pump comes only after the pass's
// count, which would hold every new frame back by a whole pause.
void X11Runtime::setPicture(const PictureRef& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  if (!painter_) return;
  ownRequests_->watch("Picture1 could not show its picture",
                      [&] { painter_->paintPicture(picture_, clientWidth_, clientHeight_); });
}

void X11Runtime::paintAll() {
  needsPaint_ = false;
  ownRequests_->watch("cannot paint the window",
                      [&] { painter_->paintAll(picture_, clientWidth_, clientHeight_); });
}

void X11Runtime::doEvents(EventProcedures& procedures) {
  if (!painter_) return;  // no window yet
  // What the watch does comes first: an end request or a failure ends the program
  // before any input runs, and the window shows its frame again before the procedures.
  keepWindowAlive();
  // Only what is waiting now: events that arrive meanwhile wait for the next pump.
  for (int waiting = XEventsQueued(display_, QueuedAlready); waiting > 0; --waiting) {
    XEvent event;
    XNextEvent(display_, &event);
    if (painter_->takeCompletion(event)) continue;
    events_.clear();
    translator_->translate(event, events_);
    for (const InputEvent& input : events_) deliver(input, procedures);
  }
}

// Reading the display here only queues its input; the procedures still wait for the
// pump. What cannot wait is handled now: an end request, the window destroyed, a failed
// operation, and a window that was uncovered or resized must show its frame again at
// once, not a whole pause later.
void X11Runtime::keepWindowAlive() {
  endIfRequested();
  keepPlacement();
  takeUrgentEvents();
  endIfRequestedOrFailed();
  if (needsPaint_ && painter_) paintAll();
}

// XCheckIfEvent reads whatever the connection holds (without waiting) before it gives
// up, so this is also the look at the connection.
void X11Runtime::takeUrgentEvents() {
  XEvent event;
  while (XCheckIfEvent(display_, &event, isUrgent, nullptr) == True) handleUrgent(event);
}

void X11Runtime::handleUrgent(XEvent& event) {
  if (event.xany.window != window_) return;  // a window given up for a new one
  switch (event.type) {
    case Expose: needsPaint_ = true; break;
    case ConfigureNotify:
      if (event.xconfigure.width != clientWidth_ || event.xconfigure.height != clientHeight_) {
        clientWidth_ = event.xconfigure.width;
        clientHeight_ = event.xconfigure.height;
        needsPaint_ = true;
      }
      break;
    case DestroyNotify:
      if (event.xdestroywindow.window == window_) windowDestroyed_ = true;
      break;
    case MapNotify:
      // With no manager to give it, the focus is taken once the window can hold it.
      if (!windowManagerRuns(display_)) XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
      break;
    case ClientMessage: {
      if (event.xclient.message_type != protocols_ || event.xclient.format != 32) break;
      const auto protocol = static_cast<Atom>(event.xclient.data.l[0]);
      if (protocol == deleteWindow_) closeRequested_ = true;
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

void X11Runtime::endIfRequested() const {
  if (closeRequested_ || windowDestroyed_ || terminationRequested()) throw ProgramEnd{0};
}

// Only once the events read so far are taken: a window destroyed by another program
// makes the next picture put fail too, and its DestroyNotify, which comes first on the
// connection, must end the program as a close does rather than as that failure.
void X11Runtime::endIfRequestedOrFailed() {
  endIfRequested();
  ownRequests_->throwIfFailed();
}

void X11Runtime::hideWindow() {
  if (window_ == None) return;
  ownRequests_->watch("cannot hide the window",
                      [&] { XWithdrawWindow(display_, window_, DefaultScreen(display_)); });
  XSync(display_, False);
  takeUrgentEvents();
  endIfRequestedOrFailed();
}

std::uint32_t X11Runtime::milliseconds() const {
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - started_)
                                        .count());
}

}  // namespace viewer::runtime::x11
