/*
 * Starts the viewer on the test's private display, finds its window and tells from captured pixels
 * which built-in frame it shows. A test calls startViewer() first: it fills viewer_, which the
 * frame waits read for their failure messages and endWithin() waits on. The window it returns goes
 * to the frame waits, which poll shownFrame() until their condition holds or kReactionTimeout runs
 * out. Since shownFrame() looks up the window's place at each call, a test may move the window
 * between looks.
 */
#include "tests/e2e/viewer_on_screen.h"

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

#include "tests/support/built_in_frames.h"
#include "tests/support/jpeg_codec.h"
#include "tests/support/polling.h"
#include "tests/support/probe_layout.h"
#include "tests/support/program_under_test.h"
#include "tests/support/screen_capture.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;

namespace {

using std::chrono::milliseconds;

// The picture area's drawing area, in client-area pixels.
const ScreenRect kDrawingInClient = viewer::runtime::pixelGeometry(probeLayout()).drawingArea;

// A manager that follows the EWMH convention sets this property on the root window, so its
// presence alone counts as a running manager.
bool managerRuns(Display* display) {
  return longsProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK")
      .has_value();
}

}  // namespace

std::string describe(const std::optional<ExitResult>& result) {
  if (!result) return "still running";
  if (!result->exited) return "killed by signal " + std::to_string(result->signal);
  return "exit status " + std::to_string(result->status);
}

// The evidence has to be gathered before anything is released: the capture needs the session's
// display and the viewer still drawing on it.
void ViewerOnScreenTest::TearDown() {
  // What the screen showed when a check failed, and how the viewer stood, for whoever
  // looks into it.
  if (HasFailure() && session_) {
    Display* display = session_->display();
    encodeJpegFile(captureScreen(display, {0, 0, DisplayWidth(display, DefaultScreen(display)),
                                           DisplayHeight(display, DefaultScreen(display))}),
                   workDirectory_ + "/screen-at-failure.jpg");
  }
  // A wait of zero only asks for the state, so a viewer that hangs is reported as still running
  // without holding up the tear-down.
  if (HasFailure() && viewer_) {
    std::cerr << "the viewer is " << describe(viewer_->waitForExit(milliseconds(0))) << "\n";
  }
  // The viewer goes before the base class ends the X session it is connected to and, after a pass,
  // deletes the directory its output is written to.
  viewer_.reset();
  RealWindowTest::TearDown();
}

Window ViewerOnScreenTest::startViewer(std::vector<std::string> environment,
                                       const std::vector<std::string>& unset,
                                       bool pointerAway) {
  if (pointerAway) xdotool({"mousemove", "1023", "767"});
  // A suite can set program_ beforehand to run another program; otherwise the first start fills it
  // in and later starts reuse it.
  if (program_.empty()) program_ = programUnderTest();
  viewer_ = startProgram({program_}, std::move(environment), unset);
  return waitForManagedWindow(probeLayout().caption);
}

Window ViewerOnScreenTest::waitForManagedWindow(const std::string& title) {
  Display* display = session_->display();
  // Asked once, before polling, so the manager has to be up by the time this is called.
  const bool managed = managerRuns(display);
  Window found = None;
  const bool seen = waitUntil(
      [&] {
        const std::optional<Window> window = findWindowByTitle(display, title);
        if (!window) return false;
        // A manager that keeps a client list has taken the window on once it lists it.
        const std::optional<std::vector<long>> clients =
            longsProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST");
        // Window ids are unsigned while the property is read as longs, so the id is converted
        // before the search. With no client list to read, this check is passed over and being
        // viewable is enough.
        const long id = static_cast<long>(*window);
        if (managed && clients &&
            std::find(clients->begin(), clients->end(), id) == clients->end()) {
          return false;
        }
        // Zeroed because the window can vanish after the search: the request then fails without
        // filling this in, and map state 0 is IsUnmapped, so the next look tries again.
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, *window, &attributes);
        if (attributes.map_state != IsViewable) return false;
        found = *window;
        return true;
      },
      kReactionTimeout);
  if (!seen) {
    // Searched for again because `found` is set only on success. The message can then tell a
    // window that is missing from one that is there but unmapped or not yet listed.
    const std::optional<Window> window = findWindowByTitle(display, title);
    XWindowAttributes client{};
    if (window) XGetWindowAttributes(display, *window, &client);
    ADD_FAILURE() << "no viewable" << (managed ? ", managed" : "") << " window titled \""
                  << title << "\"; the window " << (window ? "exists" : "does not exist")
                  << " with map state " << client.map_state << "; the program is "
                  << describe(viewer_ ? viewer_->waitForExit(milliseconds(0)) : std::nullopt);
  }
  return found;
}

// Intersects three rectangles in screen coordinates: drawing area, client area and screen. A
// drawing area 1000 pixels wide that starts at screen column -100, in a window and screen wide
// enough, gives left 0, right 900 and width 900.
ScreenRect ViewerOnScreenTest::visibleDrawingArea(Window window) {
  Display* display = session_->display();
  const ScreenRect client = clientArea(display, window);
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  const int left = std::max(client.left + kDrawingInClient.left, 0);
  const int top = std::max(client.top + kDrawingInClient.top, 0);
  const int right = std::min({client.left + kDrawingInClient.left + kDrawingInClient.width,
                              client.left + client.width, screenWidth});
  const int bottom = std::min({client.top + kDrawingInClient.top + kDrawingInClient.height,
                               client.top + client.height, screenHeight});
  // A window wholly off the screen makes right less than left; the size is then held at 0, which
  // shownFrame() takes as nothing to compare.
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

std::optional<int> ViewerOnScreenTest::shownFrame(Window window) {
  // Here the rectangle is relative to the window, so the screen's edges do not cut it and
  // comparedRows_ does not apply; only the client area limits it.
  if (readWindowPixels_) {
    const ScreenRect client = clientArea(session_->display(), window);
    const ScreenRect drawing{kDrawingInClient.left, kDrawingInClient.top,
                             std::min(kDrawingInClient.width, client.width - kDrawingInClient.left),
                             std::min(kDrawingInClient.height, client.height - kDrawingInClient.top)};
    return builtInFrames().match(captureWindow(session_->display(), window, drawing));
  }
  ScreenRect drawing = visibleDrawingArea(window);
  // Rows beyond comparedRows_ are left out of the match: with the default of 764, a visible height
  // of 800 is cut to 764, and one of 500 stays as it is.
  drawing.height = std::min(drawing.height, comparedRows_);
  if (drawing.width == 0 || drawing.height == 0) return std::nullopt;
  return builtInFrames().match(captureScreen(session_->display(), drawing));
}

std::optional<ViewerOnScreenTest::Clock::time_point> ViewerOnScreenTest::waitForFrame(
    Window window, int frame) {
  // An empty result never equals a frame number, so a picture that matches no frame keeps the wait
  // going.
  const bool shown = waitUntil([&] { return shownFrame(window) == frame; }, kReactionTimeout);
  EXPECT_TRUE(shown) << "frame " << frame << " never shown; " << viewer_->errors();
  // The clock is read after the capture and the match, so the time is slightly later than the
  // frame's real appearance.
  return shown ? std::optional<Clock::time_point>(Clock::now()) : std::nullopt;
}

std::optional<int> ViewerOnScreenTest::waitForLoop(Window window) {
  std::optional<int> frame;
  const bool begun = waitUntil(
      [&] {
        frame = shownFrame(window);
        return frame.has_value() && *frame != 0;
      },
      kReactionTimeout);
  EXPECT_TRUE(begun) << "the loop never began; " << viewer_->errors();
  return begun ? frame : std::nullopt;
}

std::optional<ViewerOnScreenTest::SeenFrame> ViewerOnScreenTest::waitForNextFrame(Window window) {
  // May be empty when no frame is recognised yet; the first recognised frame then counts as the
  // change.
  const std::optional<int> before = shownFrame(window);
  std::optional<int> now;
  const bool changed = waitUntil(
      [&] {
        now = shownFrame(window);
        // A look that matches nothing is not a change: the sequence 5, none, 6 ends the wait at 6,
        // not at the gap.
        return now.has_value() && now != before;
      },
      kReactionTimeout);
  EXPECT_TRUE(changed) << "frame " << (before ? std::to_string(*before) : "none")
                       << " never gave way to another; " << viewer_->errors();
  return changed ? std::optional<SeenFrame>(SeenFrame{*now, Clock::now()}) : std::nullopt;
}

// Each look that differs from the last one restarts the hold. If looks give 3, 3, 4, the time
// counts from the first 4. Running out of time adds no failure here, unlike in the other frame
// waits, so the caller decides what an empty result means.
std::optional<int> ViewerOnScreenTest::waitForSteadyFrame(Window window, milliseconds hold) {
  std::optional<int> frame;
  Clock::time_point since = Clock::now();
  const bool steady = waitUntil(
      [&] {
        const std::optional<int> now = shownFrame(window);
        // The first look always lands here, because `frame` starts empty, so the hold is counted
        // from a real sighting. An unrecognised picture also clears the frame.
        if (!now || now != frame) {
          frame = now;
          since = Clock::now();
          return false;
        }
        return Clock::now() - since >= hold;
      },
      kReactionTimeout);
  return steady ? frame : std::nullopt;
}

std::optional<ExitResult> ViewerOnScreenTest::endWithin(Clock::time_point since,
                                                        milliseconds timeout,
                                                        const std::string& what) {
  // The deadline counts from `since`, not from this call: with a timeout of 1000 ms and 400 ms
  // already gone, 600 ms are left. Past the deadline the wait becomes 0, which still picks up a
  // program that has ended.
  const auto left = std::chrono::duration_cast<milliseconds>(since + timeout - Clock::now());
  const std::optional<ExitResult> result = viewer_->waitForExit(std::max(left, milliseconds(0)));
  const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - since);
  // Recorded even when the program is still running; the figure is then the time waited, not the
  // time to its end.
  RecordProperty("ms to end after " + what, std::to_string(took.count()));
  return result;
}

}  // namespace e2e
