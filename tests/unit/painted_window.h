#pragma once

#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/picture.h"
#include "viewer/runtime/pixel_geometry.h"

// What every backend's painter must put in the main window's client area, whatever it
// paints with.
namespace viewer::runtime::painted {

inline constexpr std::uint32_t kShadow = 0x808080;
inline constexpr std::uint32_t kHighlight = 0xFFFFFF;
inline constexpr std::uint32_t kDarkShadow = 0x404040;
inline constexpr std::uint32_t kFace = 0xD4D0C8;

// The main window's: a 1018 x 768 picture area at the client area's top-left, with a
// two-pixel sunken border.
inline PixelGeometry mainWindowGeometry() { return pixelGeometry(dulvoKidneyLayout()); }

// The colour of pixel (x, y) of the telltale picture: it says where it came from.
inline std::uint32_t telltale(int x, int y) {
  return static_cast<std::uint32_t>((x << 10) | y) & 0xFFFFFFU;
}

// A 1024 x 768 picture whose every pixel tells where it came from, kept in `memory`.
inline Picture telltalePicture(std::pmr::memory_resource* memory = std::pmr::get_default_resource()) {
  Picture picture{1024, 768, std::pmr::vector<std::uint32_t>(memory)};
  picture.pixels.reserve(std::size_t{1024} * 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) picture.pixels.push_back(telltale(x, y));
  }
  return picture;
}

// A client-area pixel and the colour it must have.
struct ExpectedPixel {
  std::string where;
  int x;
  int y;
  std::uint32_t colour;
};

// The picture area of the main window with the telltale picture in it: the border's
// corners and lines, and the picture unscaled from the drawing area's top-left.
inline std::vector<ExpectedPixel> pictureAreaWithTelltale() {
  return {
      {"outer border, top-left", 0, 0, kShadow},
      {"inner border, top-left", 1, 1, kDarkShadow},
      {"outer border, top-right corner (lit)", 1017, 0, kHighlight},
      {"outer border, bottom", 500, 767, kHighlight},
      {"inner border, right", 1016, 400, kFace},
      {"drawing area's first pixel: the picture's first", 2, 2, telltale(0, 0)},
      {"one row lower", 2, 3, telltale(0, 1)},
      {"drawing area's last pixel: picture column 1013, row 763", 1015, 765, telltale(1013, 763)},
  };
}

}  // namespace viewer::runtime::painted
