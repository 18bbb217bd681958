#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/real_window_test.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;

// "exit status 0", "killed by signal 9" or "still running".
std::string describe(const std::optional<ExitResult>& result);

// Base of the suites that drive the viewer program on screen: start it, find its
// window, tell which frame it shows wherever its window is now, and time its end.
class ViewerOnScreenTest : public RealWindowTest {
 protected:
  using Clock = std::chrono::steady_clock;

  void TearDown() override;

  // Starts the viewer with the pointer off its window and returns its window once it is
  // on screen and, where a manager runs, in the manager's client list; None after the
  // deadline, with the reason added as a failure. `environment` (NAME=value) is set for
  // it and the `unset` names are left out of what it inherits. Without `pointerAway`,
  // the pointer stays where it is (a display with no pointer).
  Window startViewer(std::vector<std::string> environment = {},
                     const std::vector<std::string>& unset = {}, bool pointerAway = true);
  // The window titled `title`, once it exists and any running manager lists it.
  Window waitForManagedWindow(const std::string& title);
  // Where the drawing area of the viewer's window lies on the screen now, cut to the
  // window's client area and to the screen.
  ScreenRect visibleDrawingArea(Window window);
  // The frame whose pixels fill the visible drawing area, if any.
  std::optional<int> shownFrame(Window window);
  // Waits until `frame` is shown; the time it was seen, or nothing (a failure).
  std::optional<Clock::time_point> waitForFrame(Window window, int frame);
  // Waits until the loop has begun: the window shows a frame other than frame 0, which
  // stays up while the frames load. That frame, or nothing (a failure). Any frame will
  // do: on a loaded machine a one-second frame can come and go between two looks.
  std::optional<int> waitForLoop(Window window);
  // A frame as it came up on screen.
  struct SeenFrame {
    int frame = 0;
    Clock::time_point at;  // when it was first seen, within a few milliseconds
  };
  // Waits until the frame on show gives way to another; that one, or nothing (a failure).
  std::optional<SeenFrame> waitForNextFrame(Window window);
  // A frame that stays on show for `hold`; nothing after the deadline. At the start
  // pace any frame holds for 300 ms, so a pause is told by a hold longer than a pass.
  std::optional<int> waitForSteadyFrame(
      Window window, std::chrono::milliseconds hold = std::chrono::milliseconds(300));
  // Waits for the program's end at most `timeout` after `since`, and records how long
  // it took under `what`.
  std::optional<ExitResult> endWithin(Clock::time_point since, std::chrono::milliseconds timeout,
                                      const std::string& what);

  std::string program_;  // the viewer program run by startViewer()
  bool readWindowPixels_ = false;  // read the window's pixels, not the screen's
  int comparedRows_ = 764;         // drawing-area rows compared, from its top
  std::unique_ptr<ChildProcess> viewer_;
};

}  // namespace e2e
