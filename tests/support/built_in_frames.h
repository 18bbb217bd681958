#pragma once

#include <vector>

#include "tests/support/screen_capture.h"
#include "viewer/runtime/picture.h"

namespace testkit {

// Image1.jpg ... Image24.jpg, decoded as the program decodes them; once per run.
const std::vector<viewer::runtime::Picture>& builtInFramePictures();

// Tells which of the built-in frames a screenshot shows.
const FrameMatcher& builtInFrames();

}  // namespace testkit
