/*
 * Builds a set of frame holders over one JPEG, with a single entry cut short, and walks through
 * them all to check readiness, sharing of pictures and errors.
 */
#include "viewer/on_demand_frame_set.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "viewer/runtime/runtime_error.h"

namespace viewer {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so the caller has to check the
// size.
std::vector<unsigned char> colourBlocksJpeg() {
  std::ifstream in(COLOUR_BLOCKS_JPEG, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each holder decodes when first asked and keeps its picture: asking again shares it.
// A damaged one is an error naming it, and leaves the others working.
TEST(OnDemandFrameSetTest, DecodesEachHolderOnceWhenAskedAndNamesADamagedOne) {
  const std::vector<unsigned char> jpeg = colourBlocksJpeg();
  ASSERT_GT(jpeg.size(), 400U) << "no fixture at " << COLOUR_BLOCKS_JPEG;
  constexpr int kDamaged = 7;
  std::array<EmbeddedFile, kFrameCount> files{};
  // The entries all point into jpeg, which therefore has to outlive the decoding done later by
  // picture().
  files.fill({jpeg.data(), jpeg.size()});
  // Holders count from 1 and the array from 0, so Image7 is entry 6.
  files[kDamaged - 1].size = jpeg.size() / 2;

  OnDemandFrameSet set(files);
  for (int holder = 1; holder <= kFrameCount; ++holder) {
    SCOPED_TRACE("Image" + std::to_string(holder));
    // Even the damaged holder is ready with no wait; the damage shows only when its picture is
    // asked for.
    EXPECT_TRUE(set.ready(holder, std::chrono::milliseconds(0)));
    if (holder == kDamaged) {
      try {
        set.picture(holder);
        FAIL() << "a damaged frame yielded a picture";
      } catch (const runtime::RuntimeError& error) {
        // rfind from position 0 can match only at the start, so the message must begin with the
        // name.
        EXPECT_EQ(std::string(error.what()).rfind("Image7 yields no picture", 0), 0U)
            << error.what();
      }
      continue;
    }
    const runtime::PictureRef first = set.picture(holder);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 64);
    // Compares the pointers, not the pixels, so an identical second decoding would fail.
    EXPECT_EQ(set.picture(holder), first) << "decoded again";
  }
  EXPECT_THROW(set.picture(0), runtime::RuntimeError);
  EXPECT_THROW(set.picture(kFrameCount + 1), runtime::RuntimeError);
}

}  // namespace
}  // namespace viewer
