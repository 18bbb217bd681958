#pragma once

#include <SDL.h>

#include "viewer/runtime/picture.h"

namespace bench {

// The reference for a pass of the playback loop: a bare SDL program with a window of
// the viewer's client size, drawn through its window surface, that shows two frames in
// turn, handling the waiting events and presenting once a pass.
class BareSdlLoop {
 public:
  // Opens the window at the viewer's place; throws std::runtime_error on failure. Both
  // pictures must outlive the loop.
  BareSdlLoop(const viewer::runtime::Picture& first, const viewer::runtime::Picture& second);
  ~BareSdlLoop();
  BareSdlLoop(const BareSdlLoop&) = delete;
  BareSdlLoop& operator=(const BareSdlLoop&) = delete;

  // One pass: polls every waiting event, copies the next frame, presents it.
  void pass();

 private:
  void release();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned by window_
  SDL_Surface* frames_[2] = {nullptr, nullptr};
  int next_ = 0;
};

}  // namespace bench
