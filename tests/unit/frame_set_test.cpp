#include "viewer/frame_set.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "viewer/runtime/runtime_error.h"

namespace viewer {
namespace {

using namespace std::chrono_literals;

std::vector<unsigned char> colourBlocksJpeg() {
  std::ifstream in(COLOUR_BLOCKS_JPEG, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A holder whose file does not decode must still come out ready, or start-up would
// wait for it for ever; reading it is the error, naming it.
TEST(EmbeddedFrameSetTest, AFrameThatFailsToDecodeIsReadyAndNamedWhenRead) {
  const std::vector<unsigned char> jpeg = colourBlocksJpeg();
  ASSERT_GT(jpeg.size(), 400U) << "no fixture at " << COLOUR_BLOCKS_JPEG;
  constexpr int kDamaged = 5;
  std::array<EmbeddedFile, kFrameCount> files{};
  files.fill({jpeg.data(), jpeg.size()});
  files[kDamaged - 1].size = jpeg.size() / 2;

  EmbeddedFrameSet set(files);
  for (int holder = 1; holder <= kFrameCount; ++holder) {
    SCOPED_TRACE("Image" + std::to_string(holder));
    ASSERT_TRUE(set.ready(holder, 10s));
    if (holder == kDamaged) {
      try {
        set.picture(holder);
        FAIL() << "a damaged frame yielded a picture";
      } catch (const runtime::RuntimeError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Image5", 0), 0U) << error.what();
      }
    } else {
      EXPECT_EQ(set.picture(holder)->width, 64);
    }
  }
  EXPECT_THROW(set.ready(kFrameCount + 1, 0ms), runtime::RuntimeError);
  EXPECT_THROW(set.ready(0, 0ms), runtime::RuntimeError);
}

}  // namespace
}  // namespace viewer
