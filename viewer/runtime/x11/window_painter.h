#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <map>

#include "viewer/runtime/picture.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/core/window_paint.h"
#include "viewer/runtime/x11/shared_picture_memory.h"

namespace viewer::runtime::x11 {

// Paints the viewer's window. Each picture becomes an X image over its own pixels once;
// where the picture lives in shared memory and the server takes MIT-SHM, showing it
// again hands the server only a reference to pixels it already has.
class WindowPainter {
 public:
  // Paints `window` (a 24-bit true-colour window of `display`) laid out by `geometry`.
  // `memory` tells which pictures live in shared segments; it may be null.
  WindowPainter(Display* display, Window window, const PixelGeometry& geometry,
                const SharedPictureMemory* memory);
  ~WindowPainter();
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;

  // The whole client area of `clientWidth` x `clientHeight`: face, border and picture.
  void paintAll(const PictureRef& picture, int clientWidth, int clientHeight);
  // The drawing area only, for a new picture: the border stays as it was drawn.
  void paintPicture(const PictureRef& picture, int clientWidth, int clientHeight);
  // Whether pictures go through shared memory (false on a remote display).
  bool sharesMemory() const { return shm_; }
  // Whether `event` is the server's word that it has done with a picture handed over;
  // the pump gives every event it reads to this first.
  bool takeCompletion(const XEvent& event);

 private:
  struct PictureImage {
    PictureRef picture;  // kept alive while the server may read its pixels
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool shared = false;
  };

  PictureImage& imageOf(const PictureRef& picture);
  bool attach(XShmSegmentInfo& segment);
  void putPicture(const PictureRef& picture, int clientWidth, int clientHeight);
  void awaitPreviousPut();
  void fill(const FilledRect& f);

  Display* display_;
  Window window_;
  PixelGeometry geometry_;
  const SharedPictureMemory* memory_;
  GC gc_;         // for the face and the border
  GC pictureGc_;  // clipped to the drawing area
  bool shm_;
  int completionType_;
  bool putInFlight_ = false;  // a picture handed over that the server may still be reading
  std::map<const Picture*, PictureImage> images_;
};

}  // namespace viewer::runtime::x11
