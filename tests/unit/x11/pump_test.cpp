// The native window's pump on a private Xvfb: it goes through the events queued as it
// began, and never waits for more.
// GoogleTest first: Xlib defines None, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/x_windows.h"
#include "tests/unit/x11/shown_window.h"
#include "tests/unit/x11/test_display.h"
#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/x11/shared_picture_memory.h"
#include "viewer/runtime/x11/x11_window.h"

namespace viewer::runtime::x11 {
namespace {

// A key press as another program may send one: it comes to the window as input.
void sendKeyPress(Display* display, Window window) {
  XEvent event{};
  event.xkey.type = KeyPress;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.keycode = XKeysymToKeycode(display, XK_space);
  event.xkey.same_screen = True;
  XSendEvent(display, window, False, KeyPressMask, &event);
}

// A procedure's count keeps the window alive in the middle of a pump, and takes the
// urgent events out of the queue there (an Expose, to paint at once). The pump counted
// them as it began; it must end with the queue rather than wait for events to come.
TEST(X11PumpTest, EndsWithTheQueueWhenAKeepAliveInsideItTookEventsItCounted) {
  Display* display = testDisplay();
  const std::string displayName = DisplayString(display);
  setenv("DISPLAY", displayName.c_str(), 1);
  SharedPictureMemory memory;
  const FormLayout layout = dulvoKidneyLayout();
  X11Window window(&memory);
  ASSERT_TRUE(openUntilFirstExpose(window, layout));

  OtherClient other(displayName);
  ASSERT_NE(other.display(), nullptr);
  const std::optional<Window> id = testkit::findWindowByTitle(other.display(), layout.caption);
  ASSERT_TRUE(id.has_value());
  sendKeyPress(other.display(), *id);
  XClearArea(other.display(), *id, 0, 0, 0, 0, True);  // an Expose
  sendKeyPress(other.display(), *id);
  XSync(other.display(), False);
  // A look at the window's place is a round trip: the three events are queued by it.
  window.lookAtPlacement();

  window.startPump();
  std::vector<InputEvent> input;
  ASSERT_TRUE(window.nextInput(input));
  window.readWithoutInput();  // the keep-alive inside a procedure's count
  EXPECT_TRUE(window.news().needsPaint) << "the Expose was not seen";
  ASSERT_TRUE(window.nextInput(input));
  // Had the pump waited for a third event, this late one would end its wait.
  std::thread lateEvent([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sendKeyPress(other.display(), *id);
    XSync(other.display(), False);
  });
  const bool tookMore = window.nextInput(input);
  lateEvent.join();
  EXPECT_FALSE(tookMore) << "the pump waited for an event that came after it began";
}

}  // namespace
}  // namespace viewer::runtime::x11
