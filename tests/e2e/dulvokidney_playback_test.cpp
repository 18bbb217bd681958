#include <gtest/gtest.h>

#include "tests/e2e/viewer_on_screen.h"
#include "tests/support/built_in_frames.h"
#include "tests/support/polling.h"
#include "tests/support/probe_layout.h"
#include "tests/support/screen_capture.h"
#include "tests/support/x_windows.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;
namespace {

// The viewer on screen, started as the other viewer suites start it: its window is
// looked at only once the window manager has taken it on.
using DulvoKidneyTest = ViewerOnScreenTest;

// Frame 0 is on show only while the frames load, which takes a few milliseconds once
// the window is up, so a screenshot may first catch frame 1; from there the frames must
// follow one another, one a second. A pass is timed between two frames that came up
// while it was watched (not the first one seen): well over 0.9 s and well under 2 s,
// which leaves room for a screenshot that comes late on a loaded machine.
TEST_F(DulvoKidneyTest, PlaysTheFramesInOrderFromTheFirstOneASecond) {
  using std::chrono::milliseconds;
  const FrameMatcher& matcher = builtInFrames();
  ASSERT_NE(startViewer(), None);
  std::vector<int> seen;
  std::vector<Clock::time_point> cameUp;
  const ScreenRect drawing = viewer::runtime::pixelGeometry(probeLayout()).visibleDrawingArea();
  waitUntil(
      [&] {
        const Clock::time_point looked = Clock::now();
        const std::optional<int> frame = matcher.match(captureScreen(session_->display(), drawing));
        if (frame && (seen.empty() || seen.back() != *frame)) {
          seen.push_back(*frame);
          cameUp.push_back(looked);
        }
        return seen.size() >= 4;
      },
      milliseconds(15000));
  ASSERT_EQ(seen.size(), 4U) << viewer_->errors();
  EXPECT_LE(seen.front(), 1) << "the first frame on screen is neither 0 nor 1";
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], seen[i - 1] + 1) << "frame " << seen[i] << " follows " << seen[i - 1];
  }
  for (std::size_t i = 2; i < seen.size(); ++i) {
    const auto pass = std::chrono::duration_cast<milliseconds>(cameUp[i] - cameUp[i - 1]);
    EXPECT_GT(pass, milliseconds(900)) << "frame " << seen[i];
    EXPECT_LT(pass, milliseconds(1600)) << "frame " << seen[i];
  }
}

TEST_F(DulvoKidneyTest, OpensItsFixedWindowWhereItsLayoutSays) {
  const Window window = startViewer();
  ASSERT_NE(window, None);
  Display* display = session_->display();
  const std::string title = windowTitle(display, window, "_NET_WM_NAME");
  EXPECT_EQ(title.size(), 111U);
  EXPECT_EQ(title,
            "Dulvo   SingleCylinder SingleShaft Pin Section                 "
            "Use: SpaceBar + - / * mouse , .      ESC to Quit");
  const ScreenRect client = clientArea(display, window);
  EXPECT_EQ(client.left, 3);
  EXPECT_EQ(client.top, 29);
  EXPECT_EQ(client.width, 1018);
  EXPECT_EQ(client.height, 736);
  const XSizeHints hints = normalHints(display, window);
  EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
  EXPECT_EQ(hints.min_width, hints.max_width);
  EXPECT_EQ(hints.min_height, hints.max_height);
}

TEST_F(DulvoKidneyTest, CloseRequestEndsItWithStatusZero) {
  const Window window = startViewer();
  ASSERT_NE(window, None);
  requestClose(session_->display(), window, CloseRoute::WindowManagerRequest);
  const std::optional<ExitResult> result = viewer_->waitForExit(std::chrono::seconds(3));
  ASSERT_TRUE(result.has_value()) << "still running after the close request";
  EXPECT_TRUE(result->exited) << "killed by signal " << result->signal;
  EXPECT_EQ(result->status, 0) << viewer_->errors();
}

}  // namespace
}  // namespace e2e
