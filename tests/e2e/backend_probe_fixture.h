#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/probe_layout.h"
#include "tests/support/program_under_test.h"
#include "tests/e2e/real_window_test.h"
#include "tests/support/polling.h"
#include "tests/support/test_frames.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;

// Real-window tests of a backend through the backend probe built on it.
class BackendProbeTest : public RealWindowTest {
 protected:
  // Starts the probe with `options` and the test pictures, and waits for its window.
  void startProbe(const std::vector<std::string>& options = {}, int pictures = 2) {
    std::vector<std::string> argv{probePath()};
    argv.insert(argv.end(), options.begin(), options.end());
    picturePaths_ = writeTestFrames(workDirectory_, pictures);
    argv.insert(argv.end(), picturePaths_.begin(), picturePaths_.end());
    // Keep the pointer off the window, so that its appearing reports no motion.
    xdotool({"mousemove", "1023", "767"});
    probe_ = startProgram(argv);
    window_ = waitForWindow(probeLayout().caption);
    ASSERT_TRUE(waitForLine(*probe_, "Shown")) << probe_->errors();
  }

  // XTest keys go to the window with the focus, which the window manager gives the new
  // window as it maps it; on a loaded machine that can come after the window shows. No
  // click is made: the window must have the focus without one.
  void waitForKeyboardFocus() {
    Display* display = session_->display();
    const bool focused = waitUntil(
        [&] {
          Window focus = None;
          int revertTo = 0;
          XGetInputFocus(display, &focus, &revertTo);
          return focus == window_;
        },
        kReactionTimeout);
    ASSERT_TRUE(focused) << "the window manager never gave the probe's window the focus";
  }

  // The probe built on the backend under test.
  static std::string probePath() {
    return sdlProgramUnderTest() ? BACKEND_PROBE_SDL_PATH : BACKEND_PROBE_PATH;
  }

  // The probe goes before its display does, so it never sees the connection drop.
  void TearDown() override {
    probe_.reset();
    RealWindowTest::TearDown();
  }

  // The event procedure calls printed so far, in order.
  std::vector<std::string> events() const { return linesOf(probe_->output(), {"Shown", "Pass"}); }

  std::unique_ptr<ChildProcess> probe_;
  Window window_ = None;
  std::vector<std::string> picturePaths_;
};

// The client area's top-left on the screen, where the layout puts it.
inline constexpr int kClientLeft = 3;
inline constexpr int kClientTop = 29;

}  // namespace e2e
