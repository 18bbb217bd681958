#pragma once

#include <cstdint>
#include <vector>

#include "viewer/runtime/picture.h"
#include "viewer/runtime/pixel_geometry.h"

namespace viewer::runtime::web {

// The whole client area as the page shows it, `picture` (or nothing) in the picture
// area: geometry.client.width x geometry.client.height pixels, row-major, four bytes
// each in the canvas's order (red, green, blue, alpha), fully opaque.
std::vector<std::uint8_t> composeClientImage(const PixelGeometry& geometry, const Picture* picture);

}  // namespace viewer::runtime::web
