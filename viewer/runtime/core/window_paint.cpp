#include "viewer/runtime/core/window_paint.h"

#include <algorithm>

namespace viewer::runtime {

namespace {

// The classic desktop palette that a sunken edge is drawn with.
constexpr std::uint32_t kShadow = 0x808080;      // outer line, top and left
constexpr std::uint32_t kHighlight = 0xFFFFFF;   // outer line, bottom and right
constexpr std::uint32_t kDarkShadow = 0x404040;  // inner line, top and left
constexpr std::uint32_t kLight = 0xD4D0C8;       // inner line, bottom and right

// One line of a sunken edge around `r`. The lit colour owns the bottom-left and
// top-right corner pixels, as on the classic desktop, so the top and left lines stop
// one pixel short.
void addEdgeLine(std::vector<FilledRect>& fills, const PixelRect& r, std::uint32_t topLeft,
                 std::uint32_t bottomRight) {
  fills.push_back({{r.left, r.top, r.width - 1, 1}, topLeft});
  fills.push_back({{r.left, r.top, 1, r.height - 1}, topLeft});
  fills.push_back({{r.left, r.top + r.height - 1, r.width, 1}, bottomRight});
  fills.push_back({{r.left + r.width - 1, r.top, 1, r.height}, bottomRight});
}

bool covers(const Picture* picture, const PixelRect& drawing) {
  return picture != nullptr && !picture->pixels.empty() && picture->width >= drawing.width &&
         picture->height >= drawing.height;
}

}  // namespace

std::vector<FilledRect> faceAroundPictureArea(const PixelGeometry& geometry, int clientWidth,
                                              int clientHeight) {
  const PixelRect& area = geometry.pictureArea;
  const int right = area.left + area.width;
  const int bottom = area.top + area.height;
  std::vector<FilledRect> fills{
      {{0, 0, clientWidth, area.top}, kButtonFace},
      {{0, area.top, area.left, area.height}, kButtonFace},
      {{right, area.top, clientWidth - right, area.height}, kButtonFace},
      {{0, bottom, clientWidth, clientHeight - bottom}, kButtonFace},
  };
  std::erase_if(fills, [](const FilledRect& f) { return f.rect.width <= 0 || f.rect.height <= 0; });
  return fills;
}

std::vector<FilledRect> uncoveredDrawingArea(const PixelGeometry& geometry, const Picture* picture) {
  // Uncovered parts of the drawing area (a picture smaller than it) keep the background.
  if (covers(picture, geometry.drawingArea)) return {};
  return {{geometry.drawingArea, kButtonFace}};
}

std::vector<FilledRect> pictureAreaFills(const PixelGeometry& geometry, const Picture* picture) {
  std::vector<FilledRect> fills = uncoveredDrawingArea(geometry, picture);
  const PixelRect& area = geometry.pictureArea;
  if (geometry.borderPixels >= 1) addEdgeLine(fills, area, kShadow, kHighlight);
  if (geometry.borderPixels >= 2) {
    addEdgeLine(fills, {area.left + 1, area.top + 1, area.width - 2, area.height - 2},
                kDarkShadow, kLight);
  }
  return fills;
}

PixelRect pictureBlit(const PixelGeometry& geometry, const Picture* picture, int clientWidth,
                      int clientHeight) {
  if (picture == nullptr || picture->pixels.empty()) return {};
  const PixelRect& drawing = geometry.drawingArea;
  const int width = std::min({picture->width, drawing.width, clientWidth - drawing.left});
  const int height = std::min({picture->height, drawing.height, clientHeight - drawing.top});
  if (width <= 0 || height <= 0) return {};
  return {drawing.left, drawing.top, width, height};
}

}  // namespace viewer::runtime
