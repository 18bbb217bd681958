#include "packaging/icon/svg_writer.h"

#include <sstream>
#include <string>

#include "packaging/icon/window_shape.h"

namespace packaging::icon {

namespace {

constexpr double kSide = 256.0;
constexpr double kOutline = 8.0;  // matches the pixel pictures' outline at 256 pixels

// A point of the window at distance x from the bottom row's left edge and height v.
std::string point(const WindowShape& shape, double x, double v) {
  std::ostringstream text;
  text << (x + shiftAt(shape, v)) * kSide << ',' << v * kSide;
  return text.str();
}

// The corners of the window between heights `upper` and `lower`, clockwise from the top
// left, `inset` inside the left and right edges.
std::string band(const WindowShape& shape, double upper, double lower, double inset) {
  const double left = shape.left + inset;
  const double right = shape.right - inset;
  return point(shape, left, upper) + ' ' + point(shape, right, upper) + ' ' +
         point(shape, right, lower) + ' ' + point(shape, left, lower);
}

}  // namespace

std::string writeSvg() {
  const WindowShape shape;
  // Strokes are centred on their path: drawing the outline half a stroke inside the
  // pixel pictures' edges keeps the two pictures the same size.
  const double inset = kOutline / 2.0 / kSide;
  const double top = shape.top + inset;
  const double bottom = shape.bottom - inset;
  const double separator = shape.titleBottom + inset;
  std::ostringstream svg;
  // The document reads as it is written out; the raw strings end where a value goes in.
  svg << R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <g stroke="#000000" stroke-width=")" << kOutline << R"(" stroke-linejoin="miter">
    <polygon points=")" << band(shape, top, separator, inset) << R"(" fill="#00ffff" stroke="none"/>
    <polygon points=")" << band(shape, separator, bottom, inset) << R"(" fill="#ffffff" stroke="none"/>
    <polyline points=")" << point(shape, shape.left + inset, separator) << ' '
      << point(shape, shape.right - inset, separator) << R"(" fill="none"/>
    <polygon points=")" << band(shape, top, bottom, inset) << R"(" fill="none"/>
  </g>
</svg>
)";
  return svg.str();
}

}  // namespace packaging::icon
