/*
 * Paints into plain memory surfaces and reads single pixels back, so the painter is checked
 * without a window. Each test paints the surroundings and then the picture area onto one surface.
 * The first surface is larger than the layout and the second smaller, which covers both filling
 * the space left over and clipping.
 */
#include "viewer/runtime/sdl/picture_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/unit/painted_window.h"
#include "viewer/runtime/sdl/sdl_handles.h"

namespace viewer::runtime::sdl {
namespace {

using namespace painted;  // the expectations every painter is held to

const PixelGeometry kGeometry = mainWindowGeometry();

// A plain window-sized surface in the pixel format of the window's, with no display.
SurfaceHandle windowSurface(int width, int height) {
  return SurfaceHandle(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
}

std::uint32_t pixelAt(const SDL_Surface& surface, int x, int y) {
  // The pitch is a row's length in bytes and may exceed width * 4, so the row is found in bytes
  // before the cast to 32-bit pixels. The mask drops the top byte, which this format leaves
  // unused.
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
  std::vector<ExpectedPixel> cases = pictureAreaWithTelltale();
  cases.push_back({"right of the picture area", 1050, 10, kFace});
  cases.push_back({"below the picture area", 10, 790, kFace});
  for (const ExpectedPixel& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(pixelAt(*surface, c.x, c.y), c.colour)
        << std::hex << "at " << std::dec << c.x << "," << c.y;
  }
}

TEST(PicturePainterTest, WithNoPictureTheDrawingAreaIsFaceColourAndASmallerWindowCutsItOff) {
  // At 600 by 400 the surface ends inside the drawing area, so its last pixel, (599, 399), must be
  // face colour: the border is cut off, not redrawn along the surface's edge.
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
