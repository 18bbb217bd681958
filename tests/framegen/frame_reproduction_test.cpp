// Re-renders frames in-process and demands the committed bytes back, so the committed set is
// always what the current renderer produces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_jpeg_encoder.h"
#include "frame_renderer.h"
#include "jpeg_segment_reader.h"

namespace framegen::testing {
namespace {

TEST(FrameReproduction, RenderedFramesMatchCommittedBytes) {
  RenderSettings settings;
  settings.threads = 3;  // a different split from the command line's, which must not matter
  const FrameRenderer renderer(settings);
  for (const int frame : {24, 7}) {
    const std::string path = std::string(FRAMEGEN_FRAMES_DIR) + "/Image" + std::to_string(frame) + ".jpg";
    SCOPED_TRACE(path);
    const std::vector<std::uint8_t> committed = readFileBytes(path);
    ASSERT_FALSE(committed.empty());
    const std::vector<std::uint8_t> rendered = encodeFrameJpeg(renderer.renderFrame(frame));
    EXPECT_EQ(rendered.size(), committed.size());
    EXPECT_TRUE(rendered == committed) << "re-render with: framegen --out frames";
  }
}

TEST(FrameReproduction, ForcedBlackColumnsAreBlackBeforeEncoding) {
  RenderSettings settings;
  const FrameRenderer renderer(settings);
  const RgbImage image = renderer.renderFrame(1);
  int brightest = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = image.width - settings.blackRightColumns; x < image.width; ++x) {
      const std::size_t at = image.offset(x, y);
      brightest = std::max({brightest, int{image.pixels[at]}, int{image.pixels[at + 1]}, int{image.pixels[at + 2]}});
    }
  }
  EXPECT_EQ(brightest, 0);
}

}  // namespace
}  // namespace framegen::testing
