#include "viewer/runtime/xlib/own_requests.h"

#include <array>
#include <limits>
#include <string>

#include "viewer/runtime/runtime_error.h"

namespace viewer::runtime::xlib {

namespace {

// The requests watched, of one display; the error handler is process-wide.
OwnRequests* watching = nullptr;

}  // namespace

OwnRequests::OwnRequests(Display* display) : display_(display) { watching = this; }

OwnRequests::~OwnRequests() {
  if (watching == this) watching = nullptr;
}

void OwnRequests::noteError(Display* display, const XErrorEvent& error) {
  if (watching != nullptr && display == watching->display_) watching->onError(error);
}

void OwnRequests::begin(const char* what) {
  // Every reply, event or error read so far answered a request up to this serial: an
  // operation that ended before it got no error.
  forgetAnsweredBefore(LastKnownRequestProcessed(display_) + 1);
  operations_.push_back({what, NextRequest(display_), std::numeric_limits<unsigned long>::max()});
}

void OwnRequests::end() {
  Operation& operation = operations_.back();
  operation.end = NextRequest(display_);
  if (operation.end == operation.first) operations_.pop_back();  // nothing was asked
}

// Errors arrive in the order of their requests, so operations before this one's
// request can have no error still to come.
void OwnRequests::onError(const XErrorEvent& error) {
  forgetAnsweredBefore(error.serial);
  if (failure_) return;
  for (const Operation& operation : operations_) {
    if (error.serial >= operation.first && error.serial < operation.end) {
      failure_ = Failure{operation.what, error.error_code, error.request_code, error.minor_code};
      return;
    }
  }
}

void OwnRequests::forgetAnsweredBefore(unsigned long serial) {
  while (!operations_.empty() && operations_.front().end <= serial) operations_.pop_front();
}

void OwnRequests::throwIfFailed() {
  if (!failure_) return;
  const Failure failure = *failure_;
  failure_.reset();
  throw RuntimeError(failure.what, describe(failure));
}

// In the server's words where Xlib knows them: "BadDrawable (invalid Pixmap or Window
// parameter), in request X_PutImage".
std::string OwnRequests::describe(const Failure& failure) const {
  std::array<char, 160> text{};
  XGetErrorText(display_, failure.errorCode, text.data(), static_cast<int>(text.size()));
  std::array<char, 80> request{};
  const std::string number = std::to_string(failure.requestCode);
  XGetErrorDatabaseText(display_, "XRequest", number.c_str(), "", request.data(),
                        static_cast<int>(request.size()));
  const std::string requestName = request[0] != '\0'
                                      ? std::string(request.data())
                                      : "request " + number + "." + std::to_string(failure.minorCode);
  return std::string(text.data()) + ", in " + requestName;
}

}  // namespace viewer::runtime::xlib
