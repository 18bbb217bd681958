/*
 * Shows prepared frames in turn through a window's software surface, one per pass. The constructor
 * wraps each picture's pixels without copying them, and each pass copies the next wrapped frame to
 * the window surface before presenting it. Destruction and failed construction share one release
 * routine.
 */
#include "bench/bare_sdl_loop.h"

#include <stdexcept>
#include <string>

namespace bench {

namespace {

// The viewer's client area, in pixels.
constexpr int kLeft = 3;
constexpr int kTop = 29;
constexpr int kWidth = 1018;
constexpr int kHeight = 736;

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

SDL_Surface* wrap(const viewer::runtime::Picture& picture) {
  // Wrapped in place, like the viewer does: the copy under test is the blit alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) fail("cannot wrap a frame");
  return surface;
}

}  // namespace

BareSdlLoop::BareSdlLoop(const std::vector<viewer::runtime::PictureRef>& frames) {
  // The same drawing path as the viewer: no OpenGL, the window surface only.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Outside the try block: a failed start leaves nothing for release() to quit.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start SDL video");
  try {
    window_ = SDL_CreateWindow("bare SDL loop", kLeft, kTop, kWidth, kHeight, 0);
    if (window_ == nullptr) fail("cannot open a window");
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr) fail("cannot get the window surface");
    for (const viewer::runtime::PictureRef& frame : frames) frames_.push_back(wrap(*frame));
    // Keeps the modulo in pass() from dividing by zero.
    if (frames_.empty()) throw std::runtime_error("no frames to show");
  } catch (...) {
    // The destructor does not run when a constructor throws, so clean up here.
    release();
    throw;
  }
}

BareSdlLoop::~BareSdlLoop() { release(); }

void BareSdlLoop::release() {
  // Frees only the surfaces; the wrapped pixels still belong to the pictures.
  for (SDL_Surface* frame : frames_) SDL_FreeSurface(frame);
  frames_.clear();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BareSdlLoop::pass() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
  }
  if (SDL_BlitSurface(frames_[next_], nullptr, surface_, nullptr) != 0) fail("cannot copy");
  if (SDL_UpdateWindowSurface(window_) != 0) fail("cannot present");
  // With 24 frames, index 23 is followed by 0.
  next_ = (next_ + 1) % frames_.size();
}

}  // namespace bench
