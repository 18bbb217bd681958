#pragma once

#include <array>
#include <cstdint>

#include "packaging/icon/icon_picture.h"

namespace packaging::icon {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// The sixteen colours every 4-bit display has, in their customary order.
inline constexpr std::array<Rgb, 16> kSixteenColours{{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

// Black and white, for the 1-bit picture.
inline constexpr std::array<Rgb, 2> kTwoColours{{{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}}};

// The index into kSixteenColours that shows `part`; transparent pixels get black, which
// leaves the screen untouched under a set mask bit.
std::uint8_t sixteenColourIndex(Part part);

// The index into kTwoColours that shows `part`: with no cyan, the title bar is black.
std::uint8_t twoColourIndex(Part part);

}  // namespace packaging::icon
