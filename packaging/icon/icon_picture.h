#pragma once

#include <cstdint>
#include <vector>

namespace packaging::icon {

// What a pixel of the icon shows, before a palette gives it a colour.
enum class Part : std::uint8_t { kTransparent, kOutline, kTitleBar, kBody };

// A square picture of the icon, one Part a pixel, rows from the top.
struct IconPicture {
  int size = 0;             // width and height, in pixels
  std::vector<Part> parts;  // size * size entries, row by row from the top

  // The part at column x, row y (row 0 at the top); both must lie inside the picture.
  Part at(int x, int y) const;
};

// Draws the slanted window at `size` pixels a side (at least 16). The outline is one
// pixel wide at 32 pixels and below and grows with the size above that.
IconPicture drawIcon(int size);

}  // namespace packaging::icon
