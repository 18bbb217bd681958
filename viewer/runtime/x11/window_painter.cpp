#include "viewer/runtime/x11/window_painter.h"

#include <X11/Xutil.h>
#include <poll.h>

#include <bit>
#include <chrono>
#include <vector>

#include "viewer/runtime/core/window_paint.h"

namespace viewer::runtime::x11 {

namespace {

// Set while one attach request is checked; the X error handlers are process-wide.
bool attachFailed = false;

int noteAttachError(Display* /*display*/, XErrorEvent* /*error*/) {
  attachFailed = true;
  return 0;
}

// No GraphicsExpose or NoExpose event for every picture handed over: nothing is ever
// copied from the window itself.
GC makeGc(Display* display, Window window) {
  XGCValues values{};
  values.graphics_exposures = False;
  return XCreateGC(display, window, GCGraphicsExposures, &values);
}

}  // namespace

WindowPainter::WindowPainter(Display* display, Window window, const PixelGeometry& geometry,
                             const SharedPictureMemory* memory)
    : display_(display),
      window_(window),
      geometry_(geometry),
      memory_(memory),
      gc_(makeGc(display, window)),
      pictureGc_(makeGc(display, window)),
      shm_(memory != nullptr && XShmQueryExtension(display) == True),
      completionType_(shm_ ? XShmGetEventBase(display) + ShmCompletion : -1) {
  XRectangle drawing{static_cast<short>(geometry.drawingArea.left),
                     static_cast<short>(geometry.drawingArea.top),
                     static_cast<unsigned short>(geometry.drawingArea.width),
                     static_cast<unsigned short>(geometry.drawingArea.height)};
  XSetClipRectangles(display, pictureGc_, 0, 0, &drawing, 1, YXBanded);
}

WindowPainter::~WindowPainter() {
  for (auto& [key, entry] : images_) {
    if (entry.shared) XShmDetach(display_, &entry.segment);
    entry.image->data = nullptr;  // the picture's own pixels: not Xlib's to free
    XDestroyImage(entry.image);
  }
  XFreeGC(display_, pictureGc_);
  XFreeGC(display_, gc_);
}

void WindowPainter::paintAll(const PictureRef& picture, int clientWidth, int clientHeight) {
  for (const FilledRect& f : faceAroundPictureArea(geometry_, clientWidth, clientHeight)) fill(f);
  for (const FilledRect& f : pictureAreaFills(geometry_, picture.get())) fill(f);
  putPicture(picture, clientWidth, clientHeight);
}

void WindowPainter::paintPicture(const PictureRef& picture, int clientWidth, int clientHeight) {
  for (const FilledRect& f : uncoveredDrawingArea(geometry_, picture.get())) fill(f);
  putPicture(picture, clientWidth, clientHeight);
}

void WindowPainter::putPicture(const PictureRef& picture, int clientWidth, int clientHeight) {
  const PixelRect to = pictureBlit(geometry_, picture.get(), clientWidth, clientHeight);
  if (to.width > 0) {
    const PictureImage& entry = imageOf(picture);
    const auto width = static_cast<unsigned>(to.width);
    const auto height = static_cast<unsigned>(to.height);
    if (entry.shared) {
      awaitPreviousPut();
      // Whole rows of the picture, cut to the drawing area by the clip: a server draws
      // whole rows of shared memory straight into the window, and a part of a row only
      // through a copy of its own.
      XShmPutImage(display_, window_, pictureGc_, entry.image, 0, 0, to.left, to.top,
                   static_cast<unsigned>(picture->width), height, True);
      putInFlight_ = true;
    } else {
      XPutImage(display_, window_, gc_, entry.image, 0, 0, to.left, to.top, width, height);
    }
  }
  XFlush(display_);
}

bool WindowPainter::takeCompletion(const XEvent& event) {
  if (event.type != completionType_) return false;
  putInFlight_ = false;
  return true;
}

// Handing over a picture costs the client nothing, so a fast loop could queue them far
// faster than the server draws them, and the screen would fall seconds behind the loop.
// One picture at a time is in flight: the server draws it while the loop counts, and a
// loop faster than the server waits for it here. A put that failed sends no word, so the
// wait is bounded.
void WindowPainter::awaitPreviousPut() {
  if (!putInFlight_) return;
  putInFlight_ = false;
  constexpr auto kLongestWait = std::chrono::milliseconds(100);
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  XEvent event;
  // Each check flushes what is queued and reads what has come, without blocking.
  while (XCheckTypedWindowEvent(display_, window_, completionType_, &event) == False) {
    if (std::chrono::steady_clock::now() >= deadline) return;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, 1);
  }
}

WindowPainter::PictureImage& WindowPainter::imageOf(const PictureRef& picture) {
  const auto found = images_.find(picture.get());
  if (found != images_.end()) return found->second;
  // The image keeps a pointer to its segment's record: the record must stay put, as a
  // map's entries do.
  PictureImage& entry = images_.emplace(picture.get(), PictureImage{picture}).first->second;
  auto* pixels = reinterpret_cast<char*>(const_cast<std::uint32_t*>(picture->pixels.data()));
  Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
  const std::optional<int> segment = shm_ ? memory_->segmentAt(pixels) : std::nullopt;
  if (segment) {
    entry.segment.shmid = *segment;
    entry.segment.shmaddr = pixels;
    entry.segment.readOnly = True;
    if (attach(entry.segment)) {
      entry.image = XShmCreateImage(display_, visual, 24, ZPixmap, pixels, &entry.segment,
                                    static_cast<unsigned>(picture->width),
                                    static_cast<unsigned>(picture->height));
      entry.shared = entry.image != nullptr;
      if (!entry.shared) XShmDetach(display_, &entry.segment);
    }
  }
  if (!entry.shared) {
    entry.image = XCreateImage(display_, visual, 24, ZPixmap, 0, pixels,
                               static_cast<unsigned>(picture->width),
                               static_cast<unsigned>(picture->height), 32, picture->width * 4);
    // The words are in this machine's order; Xlib swaps them for a server of the other.
    entry.image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  }
  return entry;
}

// A remote display refuses the attach, and says so only in an error that arrives
// later: wait for it here, once per picture, so that a refusal falls back to sending
// the pixels rather than showing nothing.
bool WindowPainter::attach(XShmSegmentInfo& segment) {
  XSync(display_, False);
  attachFailed = false;
  auto* const previous = XSetErrorHandler(noteAttachError);
  const bool sent = XShmAttach(display_, &segment) != 0;
  XSync(display_, False);
  XSetErrorHandler(previous);
  if (!sent || attachFailed) {
    shm_ = false;  // the server will not take any segment
    return false;
  }
  return true;
}

void WindowPainter::fill(const FilledRect& f) {
  XSetForeground(display_, gc_, f.colour);
  XFillRectangle(display_, window_, gc_, f.rect.left, f.rect.top, static_cast<unsigned>(f.rect.width),
                 static_cast<unsigned>(f.rect.height));
}

}  // namespace viewer::runtime::x11
