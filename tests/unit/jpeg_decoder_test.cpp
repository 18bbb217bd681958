#include "viewer/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "viewer/runtime/runtime_error.h"

namespace viewer {
namespace {

// Eight plain 16 x 16 blocks, encoded by another program (libjpeg-turbo's cjpeg, at
// quality 100 with no chroma subsampling) from the same pixels as colour_blocks.cmake.
std::vector<unsigned char> colourBlocksJpeg() {
  std::ifstream in(COLOUR_BLOCKS_JPEG, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int channelDistance(std::uint32_t a, std::uint32_t b, int shift) {
  const int x = static_cast<int>((a >> shift) & 0xFFU);
  const int y = static_cast<int>((b >> shift) & 0xFFU);
  return x > y ? x - y : y - x;
}

// The decoder's pixels are checked against known colours, not against another run of
// itself: a fault in channel order or pixel format would otherwise pass unseen in every
// test that compares the screen with frames the same decoder made.
TEST(JpegDecoderTest, DecodesKnownColoursIntoZeroRedGreenBlueWords) {
  const std::vector<unsigned char> jpeg = colourBlocksJpeg();
  ASSERT_FALSE(jpeg.empty()) << "no fixture at " << COLOUR_BLOCKS_JPEG;
  const runtime::Picture picture = decodeJpeg(jpeg.data(), jpeg.size(), "the fixture");
  ASSERT_EQ(picture.width, 64);
  ASSERT_EQ(picture.height, 32);
  const std::uint32_t expected[2][4] = {{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00},
                                        {0x00FFFF, 0xFF00FF, 0xFFFFFF, 0x000000}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      SCOPED_TRACE("block " + std::to_string(row) + "," + std::to_string(column));
      const std::size_t index = (static_cast<std::size_t>(row) * 16 + 8) * 64 +
                                static_cast<std::size_t>(column) * 16 + 8;
      const std::uint32_t pixel = picture.pixels[index];
      // Colour conversion rounds by a step or two at most.
      for (const int shift : {16, 8, 0}) {
        EXPECT_LE(channelDistance(pixel & 0xFFFFFFU, expected[row][column], shift), 2)
            << std::hex << "pixel 0x" << pixel;
      }
    }
  }
}

TEST(JpegDecoderTest, ACutShortPictureIsARuntimeErrorNamingIt) {
  std::vector<unsigned char> jpeg = colourBlocksJpeg();
  ASSERT_GT(jpeg.size(), 400U);
  jpeg.resize(jpeg.size() / 2);
  try {
    decodeJpeg(jpeg.data(), jpeg.size(), "Image9");
    FAIL() << "a cut-short picture decoded";
  } catch (const runtime::RuntimeError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Image9", 0), 0U) << error.what();
  }
}

}  // namespace
}  // namespace viewer
