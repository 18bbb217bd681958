#include "viewer/frame_set.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory_resource>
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

// Frame 0 decodes first and alone: the other frames wait until it is on screen, so that
// the display server and the window manager have the processor while they put the window
// up, but no longer than the set's bound.
class FrameZeroFirstTest : public ::testing::Test {
 protected:
  void SetUp() override {
    jpeg_ = colourBlocksJpeg();
    ASSERT_GT(jpeg_.size(), 400U) << "no fixture at " << COLOUR_BLOCKS_JPEG;
    files_.fill({jpeg_.data(), jpeg_.size()});
  }

  std::vector<unsigned char> jpeg_;
  std::array<EmbeddedFile, kFrameCount> files_{};
};

TEST_F(FrameZeroFirstTest, TheOtherFramesWaitForTheBoundWhenFrameZeroIsNeverShown) {
  constexpr auto kBound = 400ms;
  EmbeddedFrameSet set(files_, std::pmr::get_default_resource(), kBound);
  ASSERT_TRUE(set.ready(1, 10s));
  // Each frame here decodes in well under a millisecond: held back, not slow.
  EXPECT_FALSE(set.ready(2, kBound / 2)) << "Image2 did not wait for frame 0 on screen";
  EXPECT_TRUE(set.ready(kFrameCount, 10s)) << "the bound did not let the other frames go on";
}

TEST_F(FrameZeroFirstTest, TheOtherFramesGoOnOnceFrameZeroIsOnScreen) {
  // A bound no test waits for: only the word that frame 0 is on screen releases them.
  EmbeddedFrameSet set(files_, std::pmr::get_default_resource(), std::chrono::hours(1));
  ASSERT_TRUE(set.ready(1, 10s));
  EXPECT_FALSE(set.ready(2, 50ms));
  set.frameZeroOnScreen();
  EXPECT_TRUE(set.ready(kFrameCount, 10s));
}

TEST_F(FrameZeroFirstTest, ASetGoneWhileItsFramesWaitDoesNotWaitForTheBound) {
  const auto start = std::chrono::steady_clock::now();
  {
    EmbeddedFrameSet set(files_, std::pmr::get_default_resource(), std::chrono::hours(1));
    ASSERT_TRUE(set.ready(1, 10s));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
}

}  // namespace
}  // namespace viewer
