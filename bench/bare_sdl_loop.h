#pragma once

#include <SDL.h>

#include <vector>

#include "viewer/runtime/picture.h"

namespace bench {

// The reference for a pass of the playback loop: a bare SDL program with a window of
// the viewer's client size, drawn through its window surface, that shows the frames it
// is given in turn, as the loop does at k = 0, handling the waiting events and
// presenting once a pass.
class BareSdlLoop {
 public:
  // Opens the window at the viewer's place; throws std::runtime_error on failure. The
  // pictures must outlive the loop.
  explicit BareSdlLoop(const std::vector<viewer::runtime::PictureRef>& frames);
  ~BareSdlLoop();
  BareSdlLoop(const BareSdlLoop&) = delete;
  BareSdlLoop& operator=(const BareSdlLoop&) = delete;

  // One pass: polls every waiting event, copies the next frame, presents it.
  void pass();

 private:
  void release();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned by window_
  std::vector<SDL_Surface*> frames_;
  std::size_t next_ = 0;
};

}  // namespace bench
