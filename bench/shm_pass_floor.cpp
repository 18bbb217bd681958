#include "bench/shm_pass_floor.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/pixel_geometry.h"

namespace bench {

namespace {

// The error a request of the floor's provoked, if any: a put that failed sends no
// completion, and the floor would wait for it for ever.
int lastError = 0;

int noteError(Display* /*display*/, XErrorEvent* error) {
  lastError = error->error_code;
  return 0;
}

// Runs `requests` and waits for the server's word on them; throws if any failed.
template <typename Requests>
void checked(Display* display, const char* what, Requests requests) {
  XSync(display, False);
  lastError = 0;
  auto* const previous = XSetErrorHandler(noteError);
  requests();
  XSync(display, False);
  XSetErrorHandler(previous);
  if (lastError != 0) {
    throw std::runtime_error(std::string("the pass floor ") + what + ": X error " +
                             std::to_string(lastError));
  }
}

}  // namespace

ShmPassFloor::ShmPassFloor(const std::vector<viewer::runtime::PictureRef>& frames) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) throw std::runtime_error("the pass floor found no display");
  try {
    if (XShmQueryExtension(display_) != True) {
      throw std::runtime_error("the pass floor's display has no MIT-SHM");
    }
    completionType_ = XShmGetEventBase(display_) + ShmCompletion;
    const viewer::runtime::PixelGeometry geometry =
        viewer::runtime::pixelGeometry(viewer::dulvoKidneyLayout());
    drawingLeft_ = geometry.drawingArea.left;
    drawingTop_ = geometry.drawingArea.top;
    visibleRows_ = geometry.client.height - drawingTop_;
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), geometry.client.left,
                            geometry.client.top, static_cast<unsigned>(geometry.client.width),
                            static_cast<unsigned>(geometry.client.height), 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
    XStoreName(display_, window_, "pass floor");
    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = XCreateGC(display_, window_, GCGraphicsExposures, &values);
    Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
    // An image keeps a pointer to its segment's record: the records must stay put.
    frames_.reserve(frames.size());
    for (const viewer::runtime::PictureRef& picture : frames) {
      SharedFrame& frame = frames_.emplace_back();
      const std::size_t bytes = picture->pixels.size() * sizeof(picture->pixels[0]);
      frame.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      if (frame.segment.shmid < 0) throw std::runtime_error("the pass floor got no shared segment");
      void* address = shmat(frame.segment.shmid, nullptr, 0);
      shmctl(frame.segment.shmid, IPC_RMID, nullptr);
      // shmat says it failed with the address -1.
      if (reinterpret_cast<std::intptr_t>(address) == -1) {
        throw std::runtime_error("the pass floor could not map a shared segment");
      }
      frame.segment.shmaddr = static_cast<char*>(address);
      std::memcpy(frame.segment.shmaddr, picture->pixels.data(), bytes);
      frame.segment.readOnly = True;
      checked(display_, "could not share a frame with the server",
              [&] { XShmAttach(display_, &frame.segment); });
      frame.image = XShmCreateImage(display_, visual, 24, ZPixmap, frame.segment.shmaddr,
                                    &frame.segment, static_cast<unsigned>(picture->width),
                                    static_cast<unsigned>(picture->height));
      if (frame.image == nullptr) throw std::runtime_error("the pass floor made no image");
    }
    if (frames_.empty()) throw std::runtime_error("the pass floor has no frames");
    XMapRaised(display_, window_);
    XEvent event;
    XWindowEvent(display_, window_, ExposureMask, &event);
    // The first put is checked: the rest are the same request.
    // One put is in flight from here on.
    checked(display_, "could not put a frame", [&] { put(frames_.front()); });
    next_ = 1 % frames_.size();
  } catch (...) {
    release();
    throw;
  }
}

ShmPassFloor::~ShmPassFloor() { release(); }

void ShmPassFloor::release() {
  if (display_ == nullptr) return;
  XSync(display_, False);
  for (SharedFrame& frame : frames_) {
    if (frame.image != nullptr) {
      XShmDetach(display_, &frame.segment);
      frame.image->data = nullptr;
      XDestroyImage(frame.image);
    }
    if (frame.segment.shmaddr != nullptr) shmdt(frame.segment.shmaddr);
  }
  frames_.clear();
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  if (window_ != 0) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
  display_ = nullptr;
}

void ShmPassFloor::pass() {
  XEvent event;
  // Each check reads what has come; the wait is for more of it.
  while (XCheckTypedWindowEvent(display_, window_, completionType_, &event) == False) {
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, -1);
  }
  put(frames_[next_]);
  XFlush(display_);
  next_ = (next_ + 1) % frames_.size();
}

// Whole rows, as the server draws shared memory fastest, cut by the window alone; none
// of the rows below the window.
void ShmPassFloor::put(const SharedFrame& frame) {
  XShmPutImage(display_, window_, gc_, frame.image, 0, 0, drawingLeft_, drawingTop_,
               static_cast<unsigned>(frame.image->width),
               static_cast<unsigned>(std::min(frame.image->height, visibleRows_)), True);
}

}  // namespace bench
