/*
 * Turns a stored layout into whole-pixel rectangles, and from those works out which part of the
 * drawing area shows on the screen.
 */
#include "viewer/runtime/pixel_geometry.h"

#include <algorithm>

namespace viewer::runtime {

namespace {

// Integer division drops the remainder, so 44 units give 2 pixels; each edge and size is cut on
// its own.
int toPixels(int layoutUnits) { return layoutUnits / kLayoutUnitsPerPixel; }

}  // namespace

PixelRect PixelGeometry::visibleDrawingArea() const {
  const int left = client.left + drawingArea.left;
  const int top = client.top + drawingArea.top;
  // Clipped at the right and bottom in client coordinates; a drawing area wholly past an edge gets
  // size 0, not a negative one.
  const int right = std::min(drawingArea.left + drawingArea.width, client.width);
  const int bottom = std::min(drawingArea.top + drawingArea.height, client.height);
  return {left, top, std::max(right - drawingArea.left, 0),
          std::max(bottom - drawingArea.top, 0)};
}

PixelGeometry pixelGeometry(const FormLayout& layout) {
  const PictureAreaLayout& area = layout.pictureArea;
  const int border = area.borderPixels;
  const PixelRect picture{toPixels(area.left), toPixels(area.top), toPixels(area.width),
                          toPixels(area.height)};
  return {{toPixels(layout.clientLeft), toPixels(layout.clientTop), toPixels(layout.clientWidth),
           toPixels(layout.clientHeight)},
          picture,
          {picture.left + border, picture.top + border, picture.width - 2 * border,
           picture.height - 2 * border},
          border};
}

}  // namespace viewer::runtime
