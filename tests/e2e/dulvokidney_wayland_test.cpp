// The viewer in a Wayland session: through XWayland it behaves as under X, under weston
// and under GNOME's mutter; on Wayland alone it plays, takes keys and clicks and quits;
// where the compositor offers no keyboard or pointer, it ends with a message of its own
// instead of crashing.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/mutter_session.h"
#include "tests/support/polling.h"
#include "tests/support/probe_layout.h"
#include "tests/support/program_under_test.h"
#include "tests/support/screen_capture.h"
#include "tests/e2e/viewer_on_screen.h"
#include "tests/support/weston_session.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;
namespace {

using std::chrono::milliseconds;

class WaylandTest : public ViewerOnScreenTest {
 protected:
  // An X server with no manager: weston, nested in it, is the only one there is.
  std::optional<WindowManager> windowManager() override { return std::nullopt; }

  void TearDown() override {
    viewer_.reset();
    // The test's connection goes before the server that XWayland may be.
    session_.reset();
    weston_.reset();
    mutter_.reset();
    unsetenv("XAUTHORITY");
    ViewerOnScreenTest::TearDown();
  }

  // A band across the middle of the screen, where the viewer's window lies wherever the
  // compositor puts it.
  viewer::runtime::Picture middleOfScreen() {
    return captureScreen(session_->display(), ScreenRect{0, 300, 1024, 100});
  }

  // Whether the middle of the screen stays the same for `hold`.
  bool screenHolds(milliseconds hold) {
    const viewer::runtime::Picture before = middleOfScreen();
    std::this_thread::sleep_for(hold);
    return middleOfScreen().pixels == before.pixels;
  }

  std::unique_ptr<WestonSession> weston_;
  std::unique_ptr<MutterWaylandSession> mutter_;

 private:
};

TEST_F(WaylandTest, ThroughXWaylandItOpensWhereItAsksPlaysAndQuits) {
  session_.reset();
  weston_ = std::make_unique<WestonSession>(workDirectory_,
                                            WestonSession::Backend::HeadlessWithXwayland);
  session_ = std::make_unique<XSession>(weston_->xDisplayName());
  // XWayland cannot read its root window's pixels.
  readWindowPixels_ = true;
  // The headless compositor has no pointer to move out of the way.
  ASSERT_NE(startViewer(weston_->waylandVariables(), {}, false), None);
  // The window may be made again once to get it to its place, within its first second
  // or so, and a busy machine stretches that: look until a window that the manager has
  // taken on (WM_STATE) is in place. Before that, any window shows where it was made.
  Display* display = session_->display();
  Window window = None;
  ScreenRect client{};
  waitUntil(
      [&] {
        window = findWindowByTitle(display, probeLayout().caption).value_or(None);
        if (window == None) return false;
        const auto state = longsProperty(display, window, "WM_STATE");
        client = clientArea(display, window);
        return state && !state->empty() && client.left == 3 && client.top == 29;
      },
      std::chrono::milliseconds(10000));
  ASSERT_NE(window, None) << viewer_->errors();
  EXPECT_EQ(client.left, 3);
  EXPECT_EQ(client.top, 29);
  EXPECT_EQ(client.width, 1018);
  EXPECT_EQ(client.height, 736);
  // Plays: a frame, then the next one.
  std::optional<int> first;
  ASSERT_TRUE(waitUntil([&] { return (first = shownFrame(window)).has_value(); },
                        kReactionTimeout))
      << "no frame on screen";
  waitForFrame(window, (*first + 1) % 24);
  // The headless compositor has no seat and gives no window the focus, so the key goes
  // to the window itself; only its press, since the window is gone before a release.
  xdotool({"keydown", "--window", std::to_string(window), "Escape"});
  const std::optional<ExitResult> result = viewer_->waitForExit(kReactionTimeout);
  EXPECT_TRUE(result && result->exited && result->status == 0) << describe(result);
}

TEST_F(WaylandTest, InGnomesWaylandSessionThroughXWaylandItKeepsToItsTitleBarPlaysAndQuits) {
  session_.reset();
  mutter_ = std::make_unique<MutterWaylandSession>(workDirectory_);
  // This XWayland admits only clients that show its cookie: the test's own connection
  // and its input tool too.
  setenv("XAUTHORITY", mutter_->xAuthority().c_str(), 1);
  session_ = std::make_unique<XSession>(mutter_->xDisplayName());
  readWindowPixels_ = true;
  ASSERT_NE(startViewer({"XAUTHORITY=" + mutter_->xAuthority()}, {"WAYLAND_DISPLAY"}, false),
            None);
  std::this_thread::sleep_for(milliseconds(1500));
  Display* display = session_->display();
  const Window window = findWindowByTitle(display, probeLayout().caption).value_or(None);
  ASSERT_NE(window, None) << viewer_->errors();
  // mutter, like metacity, keeps the whole title bar below the screen's top edge.
  const ScreenRect client = clientArea(display, window);
  const std::optional<std::vector<long>> extents =
      longsProperty(display, window, "_NET_FRAME_EXTENTS");
  ASSERT_TRUE(extents && extents->size() == 4);
  EXPECT_EQ(client.left, 3);
  EXPECT_EQ(client.top, std::max(29L, (*extents)[2])) << "title bar height " << (*extents)[2];
  EXPECT_EQ(client.width, 1018);
  EXPECT_EQ(client.height, 736);
  // Plays, and takes keys with no click: the space bar pauses, "." steps one frame on.
  std::optional<int> first;
  ASSERT_TRUE(waitUntil([&] { return (first = shownFrame(window)).has_value(); },
                        kReactionTimeout))
      << "no frame on screen; " << viewer_->errors();
  waitForFrame(window, (*first + 1) % 24);
  xdotool({"key", "space"});
  const std::optional<int> paused = waitForSteadyFrame(window, milliseconds(1500));
  ASSERT_TRUE(paused.has_value()) << "the space bar did not pause play";
  xdotool({"key", "period"});
  waitForFrame(window, (*paused + 1) % 24);
  requestClose(display, window, CloseRoute::WindowManagerRequest);
  const std::optional<ExitResult> result = viewer_->waitForExit(kReactionTimeout);
  EXPECT_TRUE(result && result->exited && result->status == 0)
      << describe(result) << "; " << viewer_->errors();
}

// Without X, only the SDL program has a window to show; the X11 program's message where
// no X display is found is checked by the faults suite.
constexpr const char* kNeedsX = "the X11 program needs an X display";

TEST_F(WaylandTest, OnWaylandAloneItPlaysTakesKeysAndSlowClicksAndQuits) {
  if (!sdlProgramUnderTest()) GTEST_SKIP() << kNeedsX;
  weston_ = std::make_unique<WestonSession>(workDirectory_, WestonSession::Backend::InsideX,
                                            session_->displayName());
  // Off the viewer's surface, so that no motion changes the start pace.
  xdotool({"mousemove", "1023", "767"});
  viewer_ = startProgram({programUnderTest()}, weston_->waylandVariables(),
                         {"DISPLAY"});
  // Plays: the picture changes from frame to frame.
  EXPECT_TRUE(waitUntil([&] { return !screenHolds(milliseconds(1200)); }, kReactionTimeout))
      << "nothing changes on screen; " << viewer_->errors();
  // Two slow clicks over the picture are two clicks (scrub mode on, then off), never a
  // double-click that quits, although Wayland stamps presses with the time they are read.
  xdotool({"mousemove", "512", "400", "click", "1"});
  std::this_thread::sleep_for(milliseconds(700));
  xdotool({"click", "1"});
  xdotool({"mousemove", "1023", "767"});
  std::this_thread::sleep_for(milliseconds(1500));
  ASSERT_FALSE(viewer_->waitForExit(milliseconds(0)).has_value())
      << "two slow clicks ended it; " << viewer_->errors();
  // Keys: the space bar pauses, then Esc quits.
  xdotool({"key", "space"});
  EXPECT_TRUE(waitUntil([&] { return screenHolds(milliseconds(1500)); }, kReactionTimeout))
      << "the space bar did not pause play";
  xdotool({"key", "Escape"});
  const std::optional<ExitResult> result = viewer_->waitForExit(kReactionTimeout);
  EXPECT_TRUE(result && result->exited && result->status == 0) << describe(result);
}

TEST_F(WaylandTest, WithNoKeyboardOrPointerItEndsWithAMessageOfItsOwn) {
  if (!sdlProgramUnderTest()) GTEST_SKIP() << kNeedsX;
  weston_ = std::make_unique<WestonSession>(workDirectory_, WestonSession::Backend::Headless);
  const std::string errors = workDirectory_ + "/no-seat.err";
  const ExitResult result =
      runToEnd(ChildOptions{{programUnderTest()},
                            weston_->waylandVariables(),
                            "/dev/null",
                            errors,
                            std::nullopt,
                            {"DISPLAY"}},
               kReactionTimeout);
  EXPECT_TRUE(result.exited && result.status == 1) << describe(result);
  const std::vector<std::string> lines = linesOf(readFile(errors));
  ASSERT_EQ(lines.size(), 1U) << readFile(errors);
  EXPECT_EQ(lines.front().rfind("dulvokidney: cannot open the window: no display could be "
                                "opened (DISPLAY is not set; the Wayland display offers no "
                                "keyboard or pointer)",
                                0),
            0U)
      << lines.front();
}

}  // namespace
}  // namespace e2e
