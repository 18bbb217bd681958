// The two sets of frame holders: what both must do, over one table, and then what the
// set that decodes on its own thread does besides.
#include "viewer/frame_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "viewer/on_demand_frame_set.h"
#include "viewer/runtime/runtime_error.h"

namespace viewer {
namespace {

using namespace std::chrono_literals;
using Files = std::array<EmbeddedFile, kFrameCount>;

std::vector<unsigned char> colourBlocksJpeg() {
  std::ifstream in(COLOUR_BLOCKS_JPEG, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether `holder` is one of `holders`.
bool isOneOf(int holder, const std::vector<int>& holders) {
  return std::find(holders.begin(), holders.end(), holder) != holders.end();
}

// Every holder comes out ready, or start-up would wait for it for ever, even one whose
// file does not decode; reading that one is the error, naming it, and leaves the others
// working. A holder read again gives the picture it gave, not a second decoding.
TEST(FrameSetTest, EveryHolderIsReadyAndGivesItsOnePictureOrAnErrorNamingIt) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<FrameHolders>(const Files&)> make;
    std::chrono::milliseconds patience;  // how long a holder may take to be ready
  };
  const Case sets[] = {
      // Decodes on a thread of its own, frame 0 first: its holders take a while.
      {"EmbeddedFrameSet",
       [](const Files& files) { return std::make_unique<EmbeddedFrameSet>(files); }, 10s},
      // Decodes on the caller's thread when asked: its holders are ready at once.
      {"OnDemandFrameSet",
       [](const Files& files) { return std::make_unique<OnDemandFrameSet>(files); }, 0ms},
  };
  const std::vector<unsigned char> jpeg = colourBlocksJpeg();
  ASSERT_GT(jpeg.size(), 400U) << "no fixture at " << COLOUR_BLOCKS_JPEG;
  // The first, which the threaded set decodes alone before the rest; two among the
  // others; and the last.
  const std::vector<int> damaged = {1, 5, 7, kFrameCount};
  Files files{};
  files.fill({jpeg.data(), jpeg.size()});
  for (const int holder : damaged) {
    files[static_cast<std::size_t>(holder - 1)].size = jpeg.size() / 2;
  }

  for (const Case& c : sets) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<FrameHolders> set = c.make(files);
    for (int holder = 1; holder <= kFrameCount; ++holder) {
      const std::string name = "Image" + std::to_string(holder);
      SCOPED_TRACE(name);
      ASSERT_TRUE(set->ready(holder, c.patience));
      if (isOneOf(holder, damaged)) {
        try {
          set->picture(holder);
          ADD_FAILURE() << "a damaged frame yielded a picture";
        } catch (const runtime::RuntimeError& error) {
          EXPECT_EQ(std::string(error.what()).rfind(name + " yields no picture", 0), 0U)
              << error.what();
        }
        continue;
      }
      const runtime::PictureRef first = set->picture(holder);
      ASSERT_TRUE(first);
      EXPECT_EQ(first->width, 64);
      EXPECT_EQ(set->picture(holder), first) << "decoded again";
    }
    EXPECT_THROW(set->picture(0), runtime::RuntimeError);
    EXPECT_THROW(set->picture(kFrameCount + 1), runtime::RuntimeError);
  }
}

// Only this set looks its holders up to answer ready(): one out of range must be the
// error, as it is for picture(), rather than a look past the end.
TEST(EmbeddedFrameSetTest, AskingWhetherAHolderOutOfRangeIsReadyIsAnError) {
  const std::vector<unsigned char> jpeg = colourBlocksJpeg();
  ASSERT_GT(jpeg.size(), 400U) << "no fixture at " << COLOUR_BLOCKS_JPEG;
  Files files{};
  files.fill({jpeg.data(), jpeg.size()});
  EmbeddedFrameSet set(files);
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
  Files files_{};
};

TEST_F(FrameZeroFirstTest, TheOtherFramesWaitForTheBoundWhenFrameZeroIsNeverShown) {
  constexpr auto kBound = 400ms;
  EmbeddedFrameSet set(files_, std::pmr::get_default_resource(), kBound);
  ASSERT_TRUE(set.ready(1, 10s));
  // Each frame here decodes in well under a millisecond: held back, not slow.
  EXPECT_FALSE(set.ready(2, kBound / 2)) << "Image2 did not wait for frame 0 on screen";
  EXPECT_TRUE(set.ready(kFrameCount, 10s)) << "the bound did not let the other frames go on";
}

// The bound the program runs with: a tenth of a second, time enough for the window to be
// put up, and little held up where it never is. It runs from frame 0 decoded, after the
// set was made, so the other frames come no sooner than that after it; the wait for them
// is bounded, so a bound far too long fails here in a second rather than in its own time.
TEST_F(FrameZeroFirstTest, AtItsDefaultTheBoundLetsTheOtherFramesGoAfterATenthOfASecond) {
  const auto made = std::chrono::steady_clock::now();
  EmbeddedFrameSet set(files_);
  ASSERT_TRUE(set.ready(2, 1s)) << "Image2 still held back a second on";
  EXPECT_GE(std::chrono::steady_clock::now() - made, 100ms) << "Image2 did not wait for the bound";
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
