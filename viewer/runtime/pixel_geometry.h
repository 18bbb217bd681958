#pragma once

#include "viewer/runtime/form_layout.h"

namespace viewer::runtime {

// A rectangle of pixels.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  // Whether pixel (x, y) lies inside.
  bool contains(int x, int y) const {
    return x >= left && y >= top && x < left + width && y < top + height;
  }
  bool operator==(const PixelRect&) const = default;
};

// Where a window built from a layout puts its parts, in pixels: the one place where
// layout units become pixels.
struct PixelGeometry {
  PixelRect client;       // the client area, on the screen
  PixelRect pictureArea;  // the picture area, in the client area, border included
  PixelRect drawingArea;  // inside the picture area's border, in the client area
  int borderPixels = 0;   // the border's width on each side

  // The part of the drawing area that the client area shows, on the screen.
  PixelRect visibleDrawingArea() const;
};

// The pixel geometry of a window built from `layout`.
PixelGeometry pixelGeometry(const FormLayout& layout);

}  // namespace viewer::runtime
