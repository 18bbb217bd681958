#pragma once

#include <optional>
#include <string>

namespace viewer::runtime {

// Layout units per pixel at 96 dots per inch.
inline constexpr int kLayoutUnitsPerPixel = 15;

// A user-defined coordinate system laid over a control's drawing area.
struct ScaleRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// A picture area inside the client area, in layout units; the border lies inside it.
struct PictureAreaLayout {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int borderPixels = 0;  // sunken three-dimensional border, on each side
  ScaleRect scale;       // coordinates reported for pointer positions
};

// The stored layout that a window is built from. Sizes and places are in layout units.
struct FormLayout {
  std::string caption;
  // The character codes of the keys that the caption lists, in its order (27 for Esc):
  // what a screen with no keyboard offers to type.
  std::string captionKeys;
  int clientLeft = 0;  // client area's left edge, from the screen's left edge
  int clientTop = 0;   // client area's top edge, from the screen's top edge
  int clientWidth = 0;
  int clientHeight = 0;
  PictureAreaLayout pictureArea;
};

// Position of a pointer in a picture area's scale units.
struct ScalePoint {
  float x = 0;
  float y = 0;
};

// Converts a pointer over pixel (column, row) of the client area into the picture
// area's scale units. Over the border, or outside the drawing area, nothing is reported
// unless `captured` (a button pressed over the drawing area is still held), in which
// case every position is reported, negative ones included.
std::optional<ScalePoint> pointerToScale(const FormLayout& layout, int clientColumn,
                                         int clientRow, bool captured);

}  // namespace viewer::runtime
