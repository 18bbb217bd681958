// Decodes the icon files the build draws and checks what a desktop would show: the sizes
// and palettes it looks for, and a slanted window with its title bar on top.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/packaging/ico_reader.h"
#include "tests/packaging/png_reader.h"

namespace packaging_tests {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000U;
constexpr std::uint32_t kWhite = 0xFFFFFFFFU;
constexpr std::uint32_t kCyan = 0xFF00FFFFU;
const std::string kIconDir = ICON_DIR;

bool opaque(std::uint32_t pixel) { return (pixel >> 24) == 0xFF; }

// What the tests look at in a decoded picture, whatever file it came from.
struct Look {
  int size = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                  static_cast<std::size_t>(x)];
  }
  std::set<std::uint32_t> opaqueColours() const {
    std::set<std::uint32_t> colours;
    for (const std::uint32_t pixel : pixels) {
      if (opaque(pixel)) colours.insert(pixel);
    }
    return colours;
  }
  // The mean row of the pixels of one colour, or -1 when there are none.
  double meanRow(std::uint32_t colour) const {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (at(x, y) == colour) {
          sum += y;
          ++count;
        }
      }
    }
    return count == 0 ? -1 : sum / count;
  }
  // The leftmost opaque column of row y, or size when the row is empty.
  int leftEdge(int y) const {
    for (int x = 0; x < size; ++x) {
      if (opaque(at(x, y))) return x;
    }
    return size;
  }
};

// The picture must be a window leaning right, with a cyan title bar over a white body
// and clear corners, in at most 16 colours.
void expectSlantedWindow(const Look& look) {
  const int last = look.size - 1;
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last},
                             std::pair{last, last}}) {
    EXPECT_FALSE(opaque(look.at(x, y))) << "corner " << x << ',' << y << " is not clear";
  }
  EXPECT_TRUE(opaque(look.at(look.size / 2, look.size / 2))) << "the middle is not drawn";
  const std::set<std::uint32_t> colours = look.opaqueColours();
  EXPECT_LE(colours.size(), 16U);
  EXPECT_TRUE(colours.count(kBlack) == 1 && colours.count(kWhite) == 1 && colours.count(kCyan) == 1)
      << "expected a black outline, a white body and a cyan title bar";
  EXPECT_LT(look.meanRow(kCyan), look.meanRow(kWhite)) << "the title bar is not on top";
  int top = 0;
  while (top < look.size && look.leftEdge(top) == look.size) ++top;
  int bottom = last;
  while (bottom > 0 && look.leftEdge(bottom) == look.size) --bottom;
  EXPECT_GT(look.leftEdge(top), look.leftEdge(bottom) + look.size / 8)
      << "the window does not lean right";
}

struct IcoCase {
  int size;
  int bits;
  int directoryColours;
};

// The three pictures in the order the file holds them.
const IcoCase kIcoCases[] = {{32, 1, 2}, {32, 4, 16}, {16, 4, 16}};

TEST(IconFiles, IcoHoldsThreePicturesAtTheirSizesAndDepths) {
  const std::vector<IcoPicture> pictures = readIco(kIconDir + "/dulvokidney.ico");
  ASSERT_EQ(pictures.size(), std::size(kIcoCases));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    const IcoPicture& picture = pictures[i];
    const IcoCase& expected = kIcoCases[i];
    EXPECT_EQ(picture.width, expected.size);
    EXPECT_EQ(picture.height, expected.size);
    EXPECT_EQ(picture.directoryWidth, expected.size);
    EXPECT_EQ(picture.directoryHeight, expected.size);
    EXPECT_EQ(picture.bitsPerPixel, expected.bits);
    EXPECT_EQ(picture.directoryColours, expected.directoryColours);
    const Look look{picture.width, picture.pixels};
    if (expected.bits == 1) {
      EXPECT_EQ(look.opaqueColours(), (std::set<std::uint32_t>{kBlack, kWhite}));
    } else {
      expectSlantedWindow(look);
    }
  }
}

TEST(IconFiles, TwoColourPictureHasTheSameMaskAsTheSixteenColourOne) {
  const std::vector<IcoPicture> pictures = readIco(kIconDir + "/dulvokidney.ico");
  ASSERT_EQ(pictures.size(), std::size(kIcoCases));
  ASSERT_EQ(pictures[0].pixels.size(), pictures[1].pixels.size());
  for (std::size_t i = 0; i < pictures[0].pixels.size(); ++i) {
    ASSERT_EQ(opaque(pictures[0].pixels[i]), opaque(pictures[1].pixels[i])) << "pixel " << i;
  }
}

TEST(IconFiles, EveryThemePngIsTheSlantedWindowAtItsSize) {
  for (const int size : {PNG_SIZES}) {
    SCOPED_TRACE("dulvokidney-" + std::to_string(size) + ".png");
    const PngPicture png = readPng(kIconDir + "/dulvokidney-" + std::to_string(size) + ".png");
    EXPECT_EQ(png.width, size);
    ASSERT_EQ(png.height, size);
    for (const std::uint32_t pixel : png.pixels) {
      ASSERT_TRUE(opaque(pixel) || (pixel >> 24) == 0) << "partly transparent pixel";
    }
    expectSlantedWindow(Look{png.width, png.pixels});
  }
}

// The PNG and the icon file picture of one size come from the same drawing, so they must
// agree pixel for pixel: a row order or nibble order fault in either shows here.
TEST(IconFiles, PngsMatchTheSixteenColourIcoPictures) {
  const std::vector<IcoPicture> pictures = readIco(kIconDir + "/dulvokidney.ico");
  for (std::size_t i = 1; i < pictures.size(); ++i) {
    const int size = pictures[i].width;
    SCOPED_TRACE("size " + std::to_string(size));
    const PngPicture png = readPng(kIconDir + "/dulvokidney-" + std::to_string(size) + ".png");
    ASSERT_EQ(png.pixels.size(), pictures[i].pixels.size());
    for (std::size_t p = 0; p < png.pixels.size(); ++p) {
      const std::uint32_t fromIco = pictures[i].pixels[p];
      const std::uint32_t fromPng = png.pixels[p];
      ASSERT_EQ(opaque(fromIco), opaque(fromPng)) << "pixel " << p;
      if (opaque(fromIco)) {
        ASSERT_EQ(fromIco, fromPng) << "pixel " << p;
      }
    }
  }
}

}  // namespace
}  // namespace packaging_tests
