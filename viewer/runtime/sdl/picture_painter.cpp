#include "viewer/runtime/sdl/picture_painter.h"

#include "viewer/runtime/program_end.h"
#include "viewer/runtime/sdl/sdl_handles.h"

namespace viewer::runtime::sdl {

namespace {

// The classic desktop palette that a sunken edge is drawn with.
struct Rgb {
  Uint8 red;
  Uint8 green;
  Uint8 blue;
};
constexpr Rgb kShadow{128, 128, 128};      // outer line, top and left
constexpr Rgb kHighlight{255, 255, 255};   // outer line, bottom and right
constexpr Rgb kDarkShadow{64, 64, 64};     // inner line, top and left
constexpr Rgb kLight{212, 208, 200};       // inner line, bottom and right
constexpr Rgb kButtonFace{212, 208, 200};  // drawing area before any picture

void fill(SDL_Surface& target, int left, int top, int width, int height, Rgb color) {
  const SDL_Rect rect{left, top, width, height};
  SDL_FillRect(&target, &rect, SDL_MapRGB(target.format, color.red, color.green, color.blue));
}

// One line of a sunken edge around `r`. The lit colour owns the bottom-left and
// top-right corner pixels, as on the classic desktop, so the top and left lines stop
// one pixel short.
void paintEdgeLine(SDL_Surface& target, const PixelRect& r, Rgb topLeft, Rgb bottomRight) {
  fill(target, r.left, r.top, r.width - 1, 1, topLeft);
  fill(target, r.left, r.top, 1, r.height - 1, topLeft);
  fill(target, r.left, r.top + r.height - 1, r.width, 1, bottomRight);
  fill(target, r.left + r.width - 1, r.top, 1, r.height, bottomRight);
}

void paintSunkenBorder(SDL_Surface& target, const PixelRect& area, int borderPixels) {
  if (borderPixels <= 0) return;
  paintEdgeLine(target, area, kShadow, kHighlight);
  if (borderPixels < 2) return;
  const PixelRect inner{area.left + 1, area.top + 1, area.width - 2, area.height - 2};
  paintEdgeLine(target, inner, kDarkShadow, kLight);
}

void blitPicture(SDL_Surface& target, const SDL_Rect& drawing, const Picture& picture) {
  // The picture's own words are wrapped, not copied: SDL reads them in place.
  SurfaceHandle source(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGB888));
  if (!source) throw RuntimeError("cannot show the picture", SDL_GetError());
  SDL_Rect from{0, 0, drawing.w, drawing.h};
  SDL_Rect to = drawing;
  if (SDL_BlitSurface(source.get(), &from, &target, &to) != 0) {
    throw RuntimeError("cannot show the picture", SDL_GetError());
  }
}

}  // namespace

void paintAroundPictureArea(SDL_Surface& target, const PixelGeometry& geometry) {
  const PixelRect& area = geometry.pictureArea;
  const int right = area.left + area.width;
  const int bottom = area.top + area.height;
  fill(target, 0, 0, target.w, area.top, kButtonFace);
  fill(target, 0, area.top, area.left, area.height, kButtonFace);
  fill(target, right, area.top, target.w - right, area.height, kButtonFace);
  fill(target, 0, bottom, target.w, target.h - bottom, kButtonFace);
}

void paintPictureArea(SDL_Surface& target, const PixelGeometry& geometry,
                      const Picture* picture) {
  const PixelRect& area = geometry.pictureArea;
  const int borderPixels = geometry.borderPixels;
  const SDL_Rect drawing{geometry.drawingArea.left, geometry.drawingArea.top,
                         geometry.drawingArea.width, geometry.drawingArea.height};
  SDL_SetClipRect(&target, &drawing);
  // Uncovered parts of the drawing area (a picture smaller than it) keep the background.
  const bool covers = picture != nullptr && picture->width >= drawing.w &&
                      picture->height >= drawing.h;
  if (!covers) fill(target, drawing.x, drawing.y, drawing.w, drawing.h, kButtonFace);
  if (picture != nullptr && !picture->pixels.empty()) blitPicture(target, drawing, *picture);
  SDL_SetClipRect(&target, nullptr);
  paintSunkenBorder(target, area, borderPixels);
}

}  // namespace viewer::runtime::sdl
