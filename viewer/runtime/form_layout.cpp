#include "viewer/runtime/form_layout.h"

#include "viewer/runtime/pixel_geometry.h"

namespace viewer::runtime {

namespace {

// Double precision first, one rounding to float at the end, so that a whole row of
// pixels lands on the same value however far from the origin it lies.
float scaleCoordinate(float origin, float extent, int pixel, int pixels) {
  return static_cast<float>(static_cast<double>(origin) +
                            static_cast<double>(pixel) * static_cast<double>(extent) /
                                static_cast<double>(pixels));
}

}  // namespace

std::optional<ScalePoint> pointerToScale(const FormLayout& layout, int clientColumn,
                                         int clientRow, bool captured) {
  const PictureAreaLayout& area = layout.pictureArea;
  const PixelRect drawing = pixelGeometry(layout).drawingArea;
  if (drawing.width <= 0 || drawing.height <= 0) {
    return std::nullopt;
  }
  const int column = clientColumn - drawing.left;
  const int row = clientRow - drawing.top;
  const bool inside = column >= 0 && row >= 0 && column < drawing.width && row < drawing.height;
  if (!inside && !captured) {
    return std::nullopt;
  }
  return ScalePoint{scaleCoordinate(area.scale.left, area.scale.width, column, drawing.width),
                    scaleCoordinate(area.scale.top, area.scale.height, row, drawing.height)};
}

}  // namespace viewer::runtime
