#pragma once

#include <X11/Xlib.h>

#include <deque>
#include <optional>
#include <string>

namespace viewer::runtime::xlib {

// The program's own X requests that must not fail, told apart from every other request
// by their serial numbers: an X error arrives long after its request, but it carries
// the request's serial.
//
// Watched, because a failure there is the program's own and nothing else can cause it
// while the window exists: creating the window and setting its properties, mapping it,
// painting it (the face, the border, a picture put), withdrawing it. Not watched, so
// their errors are ignored: setting the focus (BadMatch while a manager has not made the
// window viewable yet), the answer to a manager's ping (sent to the root), looks at a
// manager's frames and properties (a frame may go between two requests), moves asked of
// the manager, and whatever a manager or another program provokes on purpose.
class OwnRequests {
 public:
  // Watches requests made on `display`; its protocol errors come here from then on.
  explicit OwnRequests(Display* display);
  ~OwnRequests();
  OwnRequests(const OwnRequests&) = delete;
  OwnRequests& operator=(const OwnRequests&) = delete;

  // Makes the requests of `operation` as one watched operation: an error on any of
  // them is `what` failing ("Picture1 could not show its picture").
  template <typename Requests>
  void watch(const char* what, Requests&& operation) {
    begin(what);
    operation();
    end();
  }

  // Throws RuntimeError naming the operation and the error when a watched operation's
  // error has arrived; does nothing otherwise. Reads nothing from the connection.
  void throwIfFailed();

  // The error handler's way in: an error on one of `display`'s requests.
  static void noteError(Display* display, const XErrorEvent& error);

 private:
  struct Operation {
    const char* what;
    unsigned long first;  // serial of its first request
    unsigned long end;    // serial after its last request; the largest while it runs
  };
  struct Failure {
    const char* what;
    unsigned char errorCode;
    unsigned char requestCode;
    unsigned char minorCode;
  };

  // Errors can arrive while the operation is still making its requests (Xlib reads
  // the connection while it waits to write a large one), so it is watched from before
  // its first request.
  void begin(const char* what);
  void end();
  void onError(const XErrorEvent& error);
  void forgetAnsweredBefore(unsigned long serial);
  std::string describe(const Failure& failure) const;

  Display* display_;
  std::deque<Operation> operations_;  // watched, and not yet known to have succeeded
  std::optional<Failure> failure_;    // the first watched operation that failed
};

}  // namespace viewer::runtime::xlib
