// GoogleTest first: Xlib defines None, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/x_windows.h"
#include "tests/unit/painted_window.h"
#include "tests/unit/x11/shown_window.h"
#include "tests/unit/x11/test_display.h"
#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/x11/shared_picture_memory.h"
#include "viewer/runtime/x11/x11_window.h"

namespace viewer::runtime::x11 {
namespace {

void sendCloseRequest(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
}

void expose(Display* display, Window window) { XClearArea(display, window, 0, 0, 0, 0, True); }

void destroy(Display* display, Window window) { XDestroyWindow(display, window); }

// What another client does, and the news the viewer's window must bring of it.
struct DuringAPutCase {
  std::string name;
  std::function<void(Display*, Window)> act;
  bool WindowNews::*news;
};

void PrintTo(const DuringAPutCase& param, std::ostream* out) { *out << param.name; }

class EventsDuringAPutTest : public ::testing::TestWithParam<DuringAPutCase> {};

// Before a picture is handed over, the window waits for the server to have drawn the
// previous one, and reads the connection meanwhile. Whatever it reads there must reach
// the news as if it had been read outside the wait, and not be taken by the pump for
// input. The other client holds the server (a grab) so that the put cannot be drawn
// before what the client does has reached the window.
TEST_P(EventsDuringAPutTest, WhatArrivesWhileAPutIsAwaitedReachesTheNews) {
  Display* display = testDisplay();
  const std::string displayName = DisplayString(display);
  setenv("DISPLAY", displayName.c_str(), 1);
  SharedPictureMemory memory;
  const PictureRef first = std::make_shared<const Picture>(painted::telltalePicture(&memory));
  const PictureRef second = std::make_shared<const Picture>(painted::telltalePicture(&memory));
  const FormLayout layout = dulvoKidneyLayout();
  X11Window window(&memory);
  ASSERT_TRUE(openUntilFirstExpose(window, layout));
  // Each picture is attached to the server on its first put, in a round trip that
  // the grab below would hold forever.
  window.paintAll(second);
  window.paintAll(first);

  OtherClient other(displayName);
  ASSERT_NE(other.display(), nullptr);
  const std::optional<Window> id = testkit::findWindowByTitle(other.display(), layout.caption);
  ASSERT_TRUE(id.has_value());
  XGrabServer(other.display());
  XSync(other.display(), False);
  window.paintPicture(second);  // held by the grab: in flight until it ends
  std::thread otherClient([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    GetParam().act(other.display(), *id);
    XUngrabServer(other.display());
    XSync(other.display(), False);
  });
  window.paintAll(first);  // waits for the put in flight
  otherClient.join();
  // As the runtime's pass goes on from a paint: straight to the pump.
  window.startPump();
  std::vector<InputEvent> input;
  while (window.nextInput(input)) {
  }
  window.readWithoutInput();

  EXPECT_TRUE(window.news().*GetParam().news);
  EXPECT_TRUE(input.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventsDuringAPutTest,
    ::testing::Values(DuringAPutCase{"close_request", sendCloseRequest, &WindowNews::closeRequested},
                      DuringAPutCase{"window_destroyed", destroy, &WindowNews::destroyed},
                      DuringAPutCase{"exposed_again", expose, &WindowNews::needsPaint}),
    [](const ::testing::TestParamInfo<DuringAPutCase>& param) { return param.param.name; });

}  // namespace
}  // namespace viewer::runtime::x11
