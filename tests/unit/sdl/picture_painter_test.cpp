#include "viewer/runtime/sdl/picture_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/sdl/sdl_handles.h"

namespace viewer::runtime::sdl {
namespace {

constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kDarkShadow = 0x404040;
constexpr std::uint32_t kFace = 0xD4D0C8;

// The main window's: a 1018 x 768 picture area at the client area's top-left, with a
// two-pixel sunken border.
const PixelGeometry kGeometry = pixelGeometry(dulvoKidneyLayout());

// A 1024 x 768 picture whose every pixel tells where it came from.
Picture telltalePicture() {
  Picture picture{1024, 768, {}};
  picture.pixels.reserve(std::size_t{1024} * 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      picture.pixels.push_back(static_cast<std::uint32_t>((x << 10) | y) & 0xFFFFFFU);
    }
  }
  return picture;
}

std::uint32_t telltale(int x, int y) { return static_cast<std::uint32_t>((x << 10) | y); }

// A plain window-sized surface in the pixel format of the window's, with no display.
SurfaceHandle windowSurface(int width, int height) {
  return SurfaceHandle(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
}

std::uint32_t pixelAt(const SDL_Surface& surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface.pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface.pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFU;
}

TEST(PicturePainterTest, DrawsThePictureUnscaledInsideASunkenBorderAndFaceColourAround) {
  // Larger than the picture area, as after a resize from outside.
  const SurfaceHandle surface = windowSurface(1100, 800);
  ASSERT_TRUE(surface);
  const Picture picture = telltalePicture();
  paintAroundPictureArea(*surface, kGeometry);
  paintPictureArea(*surface, kGeometry, &picture);
  struct Case {
    std::string where;
    int x;
    int y;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"outer border, top-left", 0, 0, kShadow},
      {"inner border, top-left", 1, 1, kDarkShadow},
      {"outer border, top-right corner (lit)", 1017, 0, kHighlight},
      {"outer border, bottom", 500, 767, kHighlight},
      {"inner border, right", 1016, 400, kFace},
      {"drawing area's first pixel: the picture's first", 2, 2, telltale(0, 0)},
      {"one row lower", 2, 3, telltale(0, 1)},
      {"drawing area's last pixel: picture column 1013, row 763", 1015, 765,
       telltale(1013, 763)},
      {"right of the picture area", 1050, 10, kFace},
      {"below the picture area", 10, 790, kFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(pixelAt(*surface, c.x, c.y), c.expected & 0xFFFFFFU)
        << std::hex << "at " << std::dec << c.x << "," << c.y;
  }
}

TEST(PicturePainterTest, WithNoPictureTheDrawingAreaIsFaceColourAndASmallerWindowCutsItOff) {
  const SurfaceHandle surface = windowSurface(600, 400);
  ASSERT_TRUE(surface);
  paintAroundPictureArea(*surface, kGeometry);
  paintPictureArea(*surface, kGeometry, nullptr);
  EXPECT_EQ(pixelAt(*surface, 0, 0), kShadow);
  EXPECT_EQ(pixelAt(*surface, 300, 200), kFace);
  EXPECT_EQ(pixelAt(*surface, 599, 399), kFace);
}

}  // namespace
}  // namespace viewer::runtime::sdl
