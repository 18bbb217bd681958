#include "viewer/runtime/xlib/x_error_handlers.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include "viewer/runtime/xlib/own_requests.h"

namespace viewer::runtime::xlib {

namespace {

// Xlib's default handler ends the program on any protocol error, but many requests can
// fail for reasons outside the program: a window manager that has not made the window
// viewable yet (BadMatch from X_SetInputFocus), a window already gone when a message
// races to it (BadWindow from X_SendEvent), a manager that provokes errors on purpose.
// None of those may end it. So the handler only notes the error; OwnRequests tells by
// its serial whether it belongs to one of the program's own operations, which the
// runtime then reports as failed. Every other error is ignored.
int noteProtocolError(Display* display, XErrorEvent* error) {
  OwnRequests::noteError(display, *error);
  return 0;
}

[[noreturn]] int endOnLostDisplay(Display* /*display*/) {
  static constexpr char kMessage[] = "dulvokidney: lost the connection to the display\n";
  // Only async-signal-safe calls: the connection is gone and Xlib is mid-call.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

}  // namespace

void installXErrorHandlers() {
  XSetErrorHandler(noteProtocolError);
  XSetIOErrorHandler(endOnLostDisplay);
}

}  // namespace viewer::runtime::xlib
