// Tells the long run which built-in frame the viewer shows. It answers one line per
// request on standard input, so that the script decodes the frames only once:
//   long_run_frame_watch     (display from DISPLAY)
//   in:  "shot"   out: the frame's index from 0 to 23, or -1 if the screen shows none
#include <X11/Xlib.h>

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/built_in_frames.h"
#include "tests/support/probe_layout.h"
#include "tests/support/screen_capture.h"

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

}  // namespace

int main(int argc, char** /*argv*/) {
  if (argc != 1) {
    std::cerr << "usage: long_run_frame_watch\n";
    return 2;
  }
  try {
    // The drawing area where the viewer's window is placed, as far as the screen shows it.
    const testkit::ScreenRect drawingArea =
        viewer::runtime::pixelGeometry(testkit::probeLayout()).visibleDrawingArea();
    const testkit::FrameMatcher& frames = testkit::builtInFrames();
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) throw std::runtime_error("cannot open the display named by DISPLAY");
    std::cout << "ready" << std::endl;
    for (std::string request; std::getline(std::cin, request);) {
      if (request != "shot") {
        std::cout << "unknown request" << std::endl;
        continue;
      }
      const std::optional<int> frame = frames.match(testkit::captureScreen(display.get(), drawingArea));
      std::cout << frame.value_or(-1) << std::endl;
    }
  } catch (const std::exception& error) {
    std::cerr << "long_run_frame_watch: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
