/*
 * Looks at the X screen and its windows over one connection, opened in the constructor and closed
 * in the destructor. A pixel check captures the place and compares it with the frame; questions
 * about a process's window look that window up afresh, so an answer holds only for that moment.
 */
#include "bench/screen_probe.h"

#include <algorithm>
#include <stdexcept>

#include "tests/support/screen_capture.h"
#include "tests/support/x_windows.h"

namespace bench {

namespace {

// Windows come and go while they are looked at; a vanished one is simply not found.
int ignoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

}  // namespace

ScreenProbe::ScreenProbe() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) throw std::runtime_error("cannot open the display named by DISPLAY");
  // Xlib keeps one handler for the whole process, and its default ends the program, so a window
  // destroyed between lookup and use would stop the benchmark.
  XSetErrorHandler(ignoreError);
}

ScreenProbe::~ScreenProbe() { XCloseDisplay(display_); }

bool ScreenProbe::shows(const viewer::runtime::Picture& frame, const FramePlace& place,
                        int tolerance) {
  try {
    return testkit::showsWithin(testkit::captureScreen(display_, place.screen), frame, place.frameLeft,
                            place.frameTop, tolerance);
  } catch (const std::runtime_error&) {
    return false;  // the place is off the screen
  }
}

bool ScreenProbe::requestClose(pid_t pid) {
  const std::optional<Window> window = testkit::viewableWindowOfProcess(display_, pid);
  if (!window) return false;
  testkit::requestClose(display_, *window, testkit::CloseRoute::DeleteWindowMessage);
  return true;
}

std::optional<ScreenRect> ScreenProbe::windowOf(pid_t pid) {
  const std::optional<Window> window = testkit::viewableWindowOfProcess(display_, pid);
  if (!window) return std::nullopt;
  ScreenRect area = testkit::clientArea(display_, *window);
  // The right edge is cut first, then turned back into a width: a window at left 900, 300 wide, on
  // a 1024-wide screen gives min(1200, 1024) - 900 = 124.
  area.width = std::min(area.left + area.width, DisplayWidth(display_, 0)) - area.left;
  area.height = std::min(area.top + area.height, DisplayHeight(display_, 0)) - area.top;
  return area;
}

bool ScreenProbe::anyWindow() {
  const auto clients =
      testkit::longsProperty(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST");
  return clients && !clients->empty();
}

}  // namespace bench
