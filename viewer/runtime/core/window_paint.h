#pragma once

#include <cstdint>
#include <vector>

#include "viewer/runtime/picture.h"
#include "viewer/runtime/pixel_geometry.h"

namespace viewer::runtime {

// A rectangle of the client area filled with one colour, 0x00RRGGBB.
struct FilledRect {
  PixelRect rect;
  std::uint32_t colour = 0;
  bool operator==(const FilledRect&) const = default;
};

// The window's face colour, which the window shows around its picture area.
inline constexpr std::uint32_t kButtonFace = 0xD4D0C8;

// The face colour around the picture area, out to the edges of a client area of
// `clientWidth` x `clientHeight` (larger than the layout's if resized from outside).
std::vector<FilledRect> faceAroundPictureArea(const PixelGeometry& geometry, int clientWidth,
                                              int clientHeight);

// The picture area but for the picture: the face colour where `picture` (or nothing)
// leaves the drawing area uncovered, then the sunken border (0 to 2 pixels) around it.
std::vector<FilledRect> pictureAreaFills(const PixelGeometry& geometry, const Picture* picture);

// The face colour where `picture` (or nothing) leaves the drawing area uncovered: all a
// new picture needs besides itself, where the border stays as it was drawn.
std::vector<FilledRect> uncoveredDrawingArea(const PixelGeometry& geometry, const Picture* picture);

// Where `picture`'s pixels go, taken from its top-left corner: the part of the drawing
// area it covers within a client area of `clientWidth` x `clientHeight`; empty without
// a picture.
PixelRect pictureBlit(const PixelGeometry& geometry, const Picture* picture, int clientWidth,
                      int clientHeight);

}  // namespace viewer::runtime
