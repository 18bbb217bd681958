// The client-area image that the web backend hands the page: the picture unscaled at the
// drawing area's top-left, cut off by the client area's edges, inside the sunken border,
// in the canvas's byte order.
#include "viewer/runtime/web/client_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/dulvo_kidney_layout.h"

namespace viewer::runtime::web {
namespace {

constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 736;

// A frame-sized picture whose every pixel tells where it came from: red the column's
// low byte, green the row's low byte, blue the column's and row's high bits.
Picture numberedPicture() {
  Picture picture{1024, 768, {}};
  for (int row = 0; row < 768; ++row) {
    for (int column = 0; column < 1024; ++column) {
      const auto blue = static_cast<std::uint32_t>(((column >> 8) << 4) | (row >> 8));
      picture.pixels.push_back((static_cast<std::uint32_t>(column & 0xFF) << 16) |
                               (static_cast<std::uint32_t>(row & 0xFF) << 8) | blue |
                               0xAB000000u);  // the unused top byte must not leak
    }
  }
  return picture;
}

std::array<std::uint8_t, 4> pixelAt(const std::vector<std::uint8_t>& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * kClientWidth + static_cast<std::size_t>(x)) * 4;
  return {image[at], image[at + 1], image[at + 2], image[at + 3]};
}

std::array<std::uint8_t, 4> pictureByte(int column, int row) {
  return {static_cast<std::uint8_t>(column & 0xFF), static_cast<std::uint8_t>(row & 0xFF),
          static_cast<std::uint8_t>(((column >> 8) << 4) | (row >> 8)), 0xFF};
}

TEST(ClientImageTest, ThePictureFillsTheDrawingAreaFromItsTopLeftAndTheEdgesCutItOff) {
  const Picture picture = numberedPicture();
  const std::vector<std::uint8_t> image =
      composeClientImage(pixelGeometry(dulvoKidneyLayout()), &picture);
  ASSERT_EQ(image.size(), static_cast<std::size_t>(kClientWidth) * kClientHeight * 4);
  struct Case {
    std::string name;
    int x, y;            // client pixel
    int column, row;     // picture pixel it shows
  };
  const Case cases[] = {
      {"drawing area's top-left", 2, 2, 0, 0},
      {"one right, one down", 3, 3, 1, 1},
      {"last visible column", 1015, 400, 1013, 398},
      {"last visible row", 600, 735, 598, 733},
      {"bottom-right visible pixel", 1015, 735, 1013, 733},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pixelAt(image, c.x, c.y), pictureByte(c.column, c.row));
  }
}

TEST(ClientImageTest, TheBorderIsSunkenAndEveryPixelIsOpaque) {
  const Picture picture = numberedPicture();
  const std::vector<std::uint8_t> image =
      composeClientImage(pixelGeometry(dulvoKidneyLayout()), &picture);
  const auto brightness = [&](int x, int y) {
    const auto p = pixelAt(image, x, y);
    return p[0] + p[1] + p[2];
  };
  // Two lines on each side, darker at the top and left than at the bottom and right; the
  // bottom ones lie below the window's edge.
  for (int ring = 0; ring < 2; ++ring) {
    SCOPED_TRACE("ring " + std::to_string(ring));
    const int left = ring;
    const int right = kClientWidth - 1 - ring;
    EXPECT_LT(brightness(left, 300), brightness(right, 300));
    EXPECT_LT(brightness(500, ring), brightness(right, 300));
    EXPECT_NE(pixelAt(image, left, 300), pictureByte(left - 2, 298));
    const auto grey = pixelAt(image, 500, ring);
    EXPECT_TRUE(grey[0] == grey[1] && grey[1] == grey[2]) << "a border line is grey";
  }
  for (std::size_t at = 3; at < image.size(); at += 4) {
    ASSERT_EQ(image[at], 0xFF) << "pixel " << at / 4;
  }
}

TEST(ClientImageTest, WithoutAPictureTheDrawingAreaShowsTheFaceColour) {
  const std::vector<std::uint8_t> image =
      composeClientImage(pixelGeometry(dulvoKidneyLayout()), nullptr);
  // The classic desktop's face colour.
  const std::array<std::uint8_t, 4> face{0xD4, 0xD0, 0xC8, 0xFF};
  EXPECT_EQ(pixelAt(image, 2, 2), face);
  EXPECT_EQ(pixelAt(image, 1015, 735), face);
  EXPECT_EQ(pixelAt(image, 509, 368), face);
}

}  // namespace
}  // namespace viewer::runtime::web
