#include "viewer/runtime/x11/x_error_handlers.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace viewer::runtime::x11 {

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

}  // namespace

void installXErrorHandlers() {
  XSetErrorHandler(ignoreProtocolError);
  XSetIOErrorHandler(endOnLostDisplay);
}

}  // namespace viewer::runtime::x11
