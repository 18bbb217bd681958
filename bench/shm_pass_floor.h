#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <vector>

#include "viewer/runtime/picture.h"

namespace bench {

// The least a pass of the playback loop can do on X: a window of the viewer's client
// size at its place, the frames copied once into shared segments of their own, and one
// put of the next frame a pass through MIT-SHM, with one put in flight, as fast as the
// server takes them. Nothing is counted, nothing checked, no event read but the puts'
// completions.
class ShmPassFloor {
 public:
  // Opens the window and waits until it is shown; throws std::runtime_error on failure.
  explicit ShmPassFloor(const std::vector<viewer::runtime::PictureRef>& frames);
  ~ShmPassFloor();
  ShmPassFloor(const ShmPassFloor&) = delete;
  ShmPassFloor& operator=(const ShmPassFloor&) = delete;

  // One pass: waits for the previous put's completion, then puts the next frame.
  void pass();

 private:
  struct SharedFrame {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
  };
  void put(const SharedFrame& frame);
  void release();

  Display* display_ = nullptr;
  Window window_ = 0;
  GC gc_ = nullptr;
  int drawingLeft_ = 0;  // where the viewer puts a frame's top-left corner
  int drawingTop_ = 0;
  int visibleRows_ = 0;  // of a frame, in the window
  int completionType_ = 0;
  std::vector<SharedFrame> frames_;
  std::size_t next_ = 0;
};

}  // namespace bench
