#pragma once

#include <cstdint>
#include <vector>

#include "viewer/runtime/core/window_paint.h"
#include "viewer/runtime/picture.h"
#include "viewer/runtime/pixel_geometry.h"

namespace viewer::runtime::web {

// The whole client area as the page shows it, `picture` (or nothing) in the picture
// area, in the form the worker's canvas draws fastest: rectangles of one colour, then
// the picture's pixels. Only the picture's part needs pixel work here; the canvas
// fills the rest, and the window with no picture costs no pixels at all.
struct ClientImage {
  // In drawing order, clipped to the client area; together they cover all of it.
  std::vector<FilledRect> fills;
  // Where `pixels` go, in the client area; empty without a picture.
  PixelRect blit;
  // blit.width x blit.height pixels, row-major, four bytes each in the canvas's order
  // (red, green, blue, alpha), fully opaque.
  std::vector<std::uint8_t> pixels;
};

ClientImage composeClientImage(const PixelGeometry& geometry, const Picture* picture);

}  // namespace viewer::runtime::web
