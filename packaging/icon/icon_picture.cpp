#include "packaging/icon/icon_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "packaging/icon/window_shape.h"

namespace packaging::icon {

namespace {

// Sampling each pixel at its centre keeps the small sizes crisp: a pixel is either
// inside an edge or not, with no blended colours, so they fit a 16-colour palette.
Part partAt(const WindowShape& shape, double u, double v, double outline) {
  const double x = u - shiftAt(shape, v);
  if (x < shape.left || x >= shape.right || v < shape.top || v >= shape.bottom) {
    return Part::kTransparent;
  }
  const double nearestEdge =
      std::min({x - shape.left, shape.right - x, v - shape.top, shape.bottom - v});
  if (nearestEdge < outline) return Part::kOutline;
  if (v < shape.titleBottom) return Part::kTitleBar;
  if (v < shape.titleBottom + outline) return Part::kOutline;
  return Part::kBody;
}

}  // namespace

Part IconPicture::at(int x, int y) const {
  return parts[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
               static_cast<std::size_t>(x)];
}

IconPicture drawIcon(int size) {
  const WindowShape shape;
  const auto side = static_cast<double>(size);
  const double outlinePixels = std::max(1.0, std::round(side / 32.0));
  IconPicture picture;
  picture.size = size;
  picture.parts.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      picture.parts.push_back(partAt(shape, (x + 0.5) / side, (y + 0.5) / side,
                                     outlinePixels / side));
    }
  }
  return picture;
}

}  // namespace packaging::icon
