#pragma once

#include <SDL.h>

#include <memory>

namespace viewer::runtime::sdl {

// Destroys an SDL window when its owner goes.
struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// Frees an SDL surface when its owner goes.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// An owned SDL window.
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
// An owned SDL surface.
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace viewer::runtime::sdl
