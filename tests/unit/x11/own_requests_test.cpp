// GoogleTest first: Xlib defines None, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include "viewer/runtime/xlib/own_requests.h"

#include <functional>
#include <memory>
#include <string>

#include "tests/unit/painted_window.h"
#include "tests/unit/x11/test_display.h"
#include "viewer/runtime/runtime_error.h"
#include "viewer/runtime/x11/window_painter.h"
#include "viewer/runtime/xlib/x_error_handlers.h"

namespace viewer::runtime::x11 {
namespace {

// The program's own error handlers, for the length of a test, and the requests of the
// test display watched.
class OwnRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(display_, nullptr);
    previousError_ = XSetErrorHandler(nullptr);
    previousIo_ = XSetIOErrorHandler(nullptr);
    xlib::installXErrorHandlers();
    own_ = std::make_unique<xlib::OwnRequests>(display_);
  }
  void TearDown() override {
    XSync(display_, False);
    own_.reset();
    XSetErrorHandler(previousError_);
    XSetIOErrorHandler(previousIo_);
  }

  // A plain window, not mapped.
  Window makeWindow() {
    return XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1018, 736, 0, 0, 0);
  }

  // The message of the RuntimeError that throwIfFailed raises once every answer is in,
  // or nothing when it raises none.
  std::string failureAfterSync() {
    XSync(display_, False);
    try {
      own_->throwIfFailed();
    } catch (const RuntimeError& error) {
      return error.what();
    }
    return "";
  }

  Display* display_ = testDisplay();
  std::unique_ptr<xlib::OwnRequests> own_;
  XErrorHandler previousError_ = nullptr;
  XIOErrorHandler previousIo_ = nullptr;
};

TEST_F(OwnRequestsTest, APicturePutToAWindowThatIsGoneFailsAsShowingThePicture) {
  const Window window = makeWindow();
  WindowPainter painter(display_, window, painted::mainWindowGeometry(), nullptr);
  const PictureRef picture = std::make_shared<const Picture>(painted::telltalePicture());
  painter.paintPicture(picture, 1018, 736);
  EXPECT_EQ(failureAfterSync(), "") << "the window is still there";

  XDestroyWindow(display_, window);
  own_->watch("Picture1 could not show its picture",
              [&] { painter.paintPicture(picture, 1018, 736); });
  const std::string failure = failureAfterSync();
  EXPECT_EQ(failure.rfind("Picture1 could not show its picture: BadDrawable", 0), 0U) << failure;
  EXPECT_NE(failure.find("X_PutImage"), std::string::npos) << failure;
  EXPECT_EQ(failureAfterSync(), "") << "a failure is reported once";
}

// Requests that may race with a window manager or another program fail without the
// program's fault; only the watched operation among them counts.
TEST_F(OwnRequestsTest, ErrorsOfRequestsThatMayRaceAreIgnored) {
  struct Case {
    const char* name;
    std::function<void(Display*, Window gone, Window unmapped)> request;
  };
  const Case cases[] = {
      {"focus on a window not yet viewable",
       [](Display* d, Window, Window unmapped) {
         XSetInputFocus(d, unmapped, RevertToParent, CurrentTime);
       }},
      {"a message to a window that went away",
       [](Display* d, Window gone, Window) {
         XEvent message{};
         message.xclient.type = ClientMessage;
         message.xclient.window = gone;
         message.xclient.format = 32;
         XSendEvent(d, gone, False, NoEventMask, &message);
       }},
      {"a look at a window that went away",
       [](Display* d, Window gone, Window) {
         XWindowAttributes attributes{};
         XGetWindowAttributes(d, gone, &attributes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Window gone = makeWindow();
    XDestroyWindow(display_, gone);
    const Window unmapped = makeWindow();
    own_->watch("cannot show the window", [&] { XMapWindow(display_, unmapped); });
    XUnmapWindow(display_, unmapped);
    c.request(display_, gone, unmapped);
    own_->watch("cannot hide the window", [&] { XUnmapWindow(display_, unmapped); });
    EXPECT_EQ(failureAfterSync(), "");
    XDestroyWindow(display_, unmapped);
  }
}

// Errors come long after their requests: an error is told by its request's serial, not
// by when it arrives, and an operation's failure is found among several in flight.
TEST_F(OwnRequestsTest, AFailureIsTiedToItsOperationAmongOthersInFlight) {
  const Window window = makeWindow();
  const Window gone = makeWindow();
  XDestroyWindow(display_, gone);
  own_->watch("cannot show the window", [&] { XMapWindow(display_, window); });
  XSetInputFocus(display_, gone, RevertToParent, CurrentTime);
  own_->watch("cannot hide the window", [&] {
    XUnmapWindow(display_, window);
    XUnmapWindow(display_, gone);
  });
  own_->watch("cannot show the window", [&] { XMapWindow(display_, window); });
  const std::string failure = failureAfterSync();
  EXPECT_EQ(failure.rfind("cannot hide the window: BadWindow", 0), 0U) << failure;
  EXPECT_NE(failure.find("X_UnmapWindow"), std::string::npos) << failure;
  XDestroyWindow(display_, window);
}

}  // namespace
}  // namespace viewer::runtime::x11
