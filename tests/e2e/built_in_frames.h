#pragma once

#include "tests/e2e/screen_capture.h"

namespace e2e {

// Tells which of Image1.jpg ... Image24.jpg a screenshot shows, the frames decoded as
// the program decodes them; decoded once per test run.
const FrameMatcher& builtInFrames();

}  // namespace e2e
