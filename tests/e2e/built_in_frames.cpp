/*
 * Decodes the numbered JPEGs into one matcher on the first call; later calls return that same
 * object.
 */
#include "tests/e2e/built_in_frames.h"

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/jpeg_codec.h"

namespace e2e {

const FrameMatcher& builtInFrames() {
  static const FrameMatcher matcher = [] {
    std::vector<viewer::runtime::Picture> frames;
    for (int i = 1; i <= 24; ++i) {
      // Order matters: Image1.jpg lands at index 0, Image24.jpg at 23.
      frames.push_back(decodeJpegFile(FRAMES_SOURCE_DIR "/Image" + std::to_string(i) + ".jpg"));
    }
    return FrameMatcher(std::move(frames));
  }();
  return matcher;
}

}  // namespace e2e
