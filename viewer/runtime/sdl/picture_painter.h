#pragma once

#include <SDL.h>

#include "viewer/runtime/picture.h"
#include "viewer/runtime/pixel_geometry.h"

namespace viewer::runtime::sdl {

// Paints the parts of the client area `target` that the picture area does not cover in
// the plain face colour, so that a window made larger from outside shows no garbage.
void paintAroundPictureArea(SDL_Surface& target, const PixelGeometry& geometry);

// Paints the picture area onto the client area `target`: the picture unscaled at the
// drawing area's top-left and clipped to it (a plain background while `picture` is
// null), then the sunken border (0 or 2 pixels) around it. Parts beyond `target` are
// cut off. Throws RuntimeError when the picture cannot be copied.
void paintPictureArea(SDL_Surface& target, const PixelGeometry& geometry,
                      const Picture* picture);

}  // namespace viewer::runtime::sdl
