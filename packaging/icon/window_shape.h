#pragma once

namespace packaging::icon {

// The slanted window of the icon, in units of the icon's side (0 at the top left, 1 at
// the bottom right). The pixel pictures and the scalable picture share these numbers so
// that every size shows the same window.
struct WindowShape {
  double left = 0.06;         // left edge at the bottom row
  double right = 0.76;        // right edge at the bottom row
  double top = 0.14;          // top edge of the title bar
  double titleBottom = 0.36;  // where the title bar meets the window's body
  double bottom = 0.86;       // bottom edge
  double slant = 0.26;        // rightward shift of an edge per unit of height going up
};

// How far right the window's edges lie at height v, relative to the bottom row.
inline double shiftAt(const WindowShape& shape, double v) {
  return shape.slant * (shape.bottom - v);
}

}  // namespace packaging::icon
