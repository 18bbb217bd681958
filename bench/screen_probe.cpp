#include "bench/screen_probe.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// Windows come and go while they are looked at; a vanished one is simply not found.
int ignoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// XDestroyImage is a macro, so it cannot be handed over as a function.
struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

struct XFreer {
  void operator()(void* data) const { XFree(data); }
};

std::vector<unsigned long> longsProperty(Display* display, Window window, const char* name,
                                         Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* raw = nullptr;
  const Atom property = XInternAtom(display, name, False);
  const int status = XGetWindowProperty(display, window, property, 0, 4096, False, type,
                                        &actualType, &format, &count, &after, &raw);
  std::unique_ptr<unsigned char, XFreer> data(raw);
  if (status != Success || format != 32 || !data) return {};
  // Format-32 items arrive as longs, whatever the size of long.
  const auto* items = reinterpret_cast<const unsigned long*>(data.get());
  // The vector copies the items before `data` frees them.
  // cppcheck-suppress returnDanglingLifetime
  return {items, items + count};
}

int channelGap(std::uint32_t a, std::uint32_t b, int shift) {
  return std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu));
}

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
  return channelGap(a, b, 16) <= tolerance && channelGap(a, b, 8) <= tolerance &&
         channelGap(a, b, 0) <= tolerance;
}

}  // namespace

ScreenProbe::ScreenProbe() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) throw std::runtime_error("cannot open the display named by DISPLAY");
  XSetErrorHandler(ignoreError);
}

ScreenProbe::~ScreenProbe() { XCloseDisplay(display_); }

bool ScreenProbe::shows(const viewer::runtime::Picture& frame, const FramePlace& place,
                        int tolerance) {
  const ScreenRect& r = place.screen;
  if (place.frameLeft + r.width > frame.width || place.frameTop + r.height > frame.height) {
    return false;
  }
  std::unique_ptr<XImage, ImageDestroyer> image(
      XGetImage(display_, DefaultRootWindow(display_), r.left, r.top,
                static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), AllPlanes,
                ZPixmap));
  // The 24-bit server keeps a pixel as one 0x00RRGGBB word, the format frames use too.
  if (!image || image->bits_per_pixel != 32 || image->red_mask != 0xFF0000) return false;
  for (int y = 0; y < r.height; ++y) {
    const auto* shot = reinterpret_cast<const std::uint32_t*>(
        image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
    const std::uint32_t* want =
        frame.pixels.data() + static_cast<std::size_t>(place.frameTop + y) *
                                  static_cast<std::size_t>(frame.width) +
        static_cast<std::size_t>(place.frameLeft);
    for (int x = 0; x < r.width; ++x) {
      if (!near(shot[x], want[x], tolerance)) return false;
    }
  }
  return true;
}

std::optional<Window> ScreenProbe::viewableWindowOf(pid_t pid) {
  const Window root = DefaultRootWindow(display_);
  for (const unsigned long client : longsProperty(display_, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
    const auto owner = longsProperty(display_, client, "_NET_WM_PID", XA_CARDINAL);
    if (owner.empty() || owner.front() != static_cast<unsigned long>(pid)) continue;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, client, &attributes) == 0) continue;
    if (attributes.map_state == IsViewable) return client;
  }
  return std::nullopt;
}

bool ScreenProbe::requestClose(pid_t pid) {
  const std::optional<Window> window = viewableWindowOf(pid);
  if (!window) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = *window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, *window, False, NoEventMask, &event);
  XFlush(display_);
  return true;
}

std::optional<ScreenRect> ScreenProbe::windowOf(pid_t pid) {
  const Window root = DefaultRootWindow(display_);
  if (const std::optional<Window> client = viewableWindowOf(pid)) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, *client, &attributes);
    int left = 0;
    int top = 0;
    Window child = None;
    XTranslateCoordinates(display_, *client, root, 0, 0, &left, &top, &child);
    const int right = std::min(left + attributes.width, DisplayWidth(display_, 0));
    const int bottom = std::min(top + attributes.height, DisplayHeight(display_, 0));
    return ScreenRect{left, top, right - left, bottom - top};
  }
  return std::nullopt;
}

bool ScreenProbe::anyWindow() {
  return !longsProperty(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST", XA_WINDOW)
              .empty();
}

}  // namespace bench
