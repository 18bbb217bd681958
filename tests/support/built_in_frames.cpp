/*
 * Decodes the 24 numbered JPEG files on first use and keeps both the pictures and the matcher
 * built from them for the rest of the run.
 */
#include "tests/support/built_in_frames.h"

#include <string>

#include "tests/support/jpeg_codec.h"

namespace testkit {

const std::vector<viewer::runtime::Picture>& builtInFramePictures() {
  static const std::vector<viewer::runtime::Picture> frames = [] {
    std::vector<viewer::runtime::Picture> decoded;
    // File numbers start at 1, so Image1.jpg is at index 0.
    for (int i = 1; i <= 24; ++i) {
      decoded.push_back(decodeJpegFile(FRAMES_SOURCE_DIR "/Image" + std::to_string(i) + ".jpg"));
    }
    return decoded;
  }();
  return frames;
}

const FrameMatcher& builtInFrames() {
  static const FrameMatcher matcher(builtInFramePictures());
  return matcher;
}

}  // namespace testkit
