#pragma once

#include <SDL.h>

#include "viewer/runtime/picture.h"

namespace viewer::runtime::sdl {

// A rectangle of pixels on a surface.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Paints the parts of `target` that `area` does not cover in the plain face colour, so
// that a window made larger from outside shows no garbage there.
void paintAroundPictureArea(SDL_Surface& target, const PixelRect& area);

// Paints a picture area onto `target`: the picture unscaled at the drawing area's
// top-left and clipped to it (a plain background while `picture` is null), then the
// sunken border of `borderPixels` (0 or 2) around it. Parts beyond `target` are cut
// off. Throws RuntimeError when the picture cannot be copied.
void paintPictureArea(SDL_Surface& target, const PixelRect& area, int borderPixels,
                      const Picture* picture);

}  // namespace viewer::runtime::sdl
