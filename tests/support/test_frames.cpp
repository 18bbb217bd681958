#include "tests/support/test_frames.h"

#include "tests/support/jpeg_codec.h"

namespace testkit {

namespace {

// Gradients that differ per frame, plus a grid so that an off-by-one placement of the
// picture on screen changes many pixels.
viewer::runtime::Picture patternFrame(int index) {
  viewer::runtime::Picture picture{1024, 768, {}};
  picture.pixels.reserve(std::size_t{1024} * 768);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool grid = (x % 16 == 0) || (y % 16 == 0);
      const auto red = static_cast<std::uint32_t>((x + index * 40) % 256);
      const auto green = static_cast<std::uint32_t>((y + index * 90) % 256);
      const auto blue = grid ? 255u : static_cast<std::uint32_t>((index * 70) % 256);
      picture.pixels.push_back(red << 16 | green << 8 | blue);
    }
  }
  return picture;
}

}  // namespace

std::vector<std::string> writeTestFrames(const std::string& directory, int count) {
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    paths.push_back(directory + "/frame" + std::to_string(i) + ".jpg");
    encodeJpegFile(patternFrame(i), paths.back());
  }
  return paths;
}

}  // namespace testkit
