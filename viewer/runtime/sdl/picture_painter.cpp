/*
 * Paints the client area onto an SDL surface in two separate parts, turning rectangles that are
 * already worked out in pixels into SDL fills and one picture copy.
 */
#include "viewer/runtime/sdl/picture_painter.h"

#include <vector>

#include "viewer/runtime/runtime_error.h"
#include "viewer/runtime/sdl/sdl_handles.h"
#include "viewer/runtime/core/window_paint.h"

namespace viewer::runtime::sdl {

namespace {

void fill(SDL_Surface& target, const std::vector<FilledRect>& fills) {
  for (const FilledRect& f : fills) {
    const SDL_Rect rect{f.rect.left, f.rect.top, f.rect.width, f.rect.height};
    // The colour is split into bytes and mapped to the target's own format: 0xD4D0C8 becomes red
    // 0xD4, green 0xD0 and blue 0xC8.
    SDL_FillRect(&target, &rect,
                 SDL_MapRGB(target.format, static_cast<Uint8>(f.colour >> 16),
                            static_cast<Uint8>(f.colour >> 8), static_cast<Uint8>(f.colour)));
  }
}

void blitPicture(SDL_Surface& target, const PixelRect& to, const Picture& picture) {
  // The picture's own words are wrapped, not copied: SDL reads them in place.
  SurfaceHandle source(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGB888));
  if (!source) throw RuntimeError("cannot show the picture", SDL_GetError());
  // Both rectangles have the same size, so nothing is scaled; a smaller `to` drops the picture's
  // right and bottom parts.
  SDL_Rect from{0, 0, to.width, to.height};
  SDL_Rect into{to.left, to.top, to.width, to.height};
  if (SDL_BlitSurface(source.get(), &from, &target, &into) != 0) {
    throw RuntimeError("cannot show the picture", SDL_GetError());
  }
}

}  // namespace

void paintAroundPictureArea(SDL_Surface& target, const PixelGeometry& geometry) {
  fill(target, faceAroundPictureArea(geometry, target.w, target.h));
}

void paintPictureArea(SDL_Surface& target, const PixelGeometry& geometry,
                      const Picture* picture) {
  fill(target, pictureAreaFills(geometry, picture));
  const PixelRect to = pictureBlit(geometry, picture, target.w, target.h);
  // The width test also guards the dereference: with no picture the rectangle is empty, so a null
  // `picture` never gets this far.
  if (to.width > 0) blitPicture(target, to, *picture);
}

}  // namespace viewer::runtime::sdl
