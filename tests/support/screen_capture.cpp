/*
 * Reads pixels from an X server into pictures of 0x00RRGGBB words and compares them with expected
 * frames. captureWindow does the reading for captureScreen and screenPixel, taking a row copy
 * where the pixel format allows and scaling channels otherwise. captureScreenAsShownThrough
 * instead translates raw pixel values through a window's colour map. The captures leave the top
 * byte zero, which the exact comparison in FrameMatcher depends on, while showsWithin compares
 * channel by channel with a tolerance.
 */
#include "tests/support/screen_capture.h"

#include <X11/Xutil.h>
#include <malloc.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace testkit {

namespace {

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// Scales a pixel's masked channel to 8 bits, whatever the visual's masks.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
  // An empty mask would keep the loop below from ending and make `maximum` zero.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0) ++shift;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long maximum = mask >> shift;
  // For a 5-bit red mask of 0xF800, shift is 11 and maximum 31, so a value of 16 becomes 16 * 255
  // / 31 = 131, and 31 becomes 255.
  return static_cast<std::uint32_t>(value * 255UL / maximum);
}

bool sameTopLeft(const viewer::runtime::Picture& frame, const viewer::runtime::Picture& shot) {
  if (frame.width < shot.width || frame.height < shot.height) return false;
  for (int row = 0; row < shot.height; ++row) {
    // Each picture is stepped by its own width, as the frame may be wider than the shot.
    const std::uint32_t* a = frame.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.width);
    const std::uint32_t* b = shot.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(shot.width);
    for (int column = 0; column < shot.width; ++column) {
      // The frame's top byte is masked off because it carries no colour; the shot's must already
      // be zero, or nothing would match.
      if ((a[column] & 0xFFFFFFu) != b[column]) return false;
    }
  }
  return true;
}

int channelGap(std::uint32_t a, std::uint32_t b, int shift) {
  // The channels are made signed before subtracting: 0x10 against 0x12 gives -2 and so a gap of 2,
  // where unsigned arithmetic would wrap around.
  return std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu));
}

// A screenshot is a few megabytes, and the real-window tests take one every 10 ms. glibc
// would give each such block back to the kernel when it is freed and fault the next one
// in page by page: on a virtual machine that cost most of a processor. Kept in the heap,
// the same pages serve every screenshot.
void keepScreenshotsInTheHeap() {
  // The static initialiser makes the mallopt calls run once per process, however many screenshots
  // are taken.
  static const bool kept = [] {
    constexpr int kLargestScreenshot = 16 << 20;  // 1920 x 1080 at four bytes, twice over
    // Blocks below 16 MiB now come from the heap, and its free top is handed back once it exceeds
    // 128 MiB.
    return mallopt(M_MMAP_THRESHOLD, kLargestScreenshot) == 1 &&
           mallopt(M_TRIM_THRESHOLD, 8 * kLargestScreenshot) == 1;
  }();
  static_cast<void>(kept);  // a refusal only costs time
}

}  // namespace

bool showsWithin(const viewer::runtime::Picture& shot, const viewer::runtime::Picture& frame,
                 int frameLeft, int frameTop, int tolerance) {
  // The shot must lie wholly inside the frame: one 800 wide fits a frame 1024 wide up to frameLeft
  // 224. Negative offsets are not checked for, so callers must not pass them.
  if (frameLeft + shot.width > frame.width || frameTop + shot.height > frame.height) return false;
  for (int y = 0; y < shot.height; ++y) {
    const std::uint32_t* got = shot.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width);
    const std::uint32_t* want = frame.pixels.data() +
                                static_cast<std::size_t>(frameTop + y) * static_cast<std::size_t>(frame.width) +
                                static_cast<std::size_t>(frameLeft);
    for (int x = 0; x < shot.width; ++x) {
      // The shifts 16, 8 and 0 pick red, green and blue. A gap equal to `tolerance` still passes.
      if (channelGap(got[x], want[x], 16) > tolerance || channelGap(got[x], want[x], 8) > tolerance ||
          channelGap(got[x], want[x], 0) > tolerance) {
        return false;
      }
    }
  }
  return true;
}

viewer::runtime::Picture captureScreenAsShownThrough(Display* display, Window window,
                                                     const ScreenRect& area) {
  keepScreenshotsInTheHeap();
  XWindowAttributes attributes{};
  // The attributes are fetched for the window's colour map; the pixels themselves come from the
  // root window.
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    throw std::runtime_error("cannot look at the window");
  }
  std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(display, DefaultRootWindow(display), area.left, area.top,
                static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes,
                ZPixmap));
  if (!image) throw std::runtime_error("cannot read the screen");
  // The distinct pixel values are collected first, so that one XQueryColors request covers the
  // whole image instead of one per pixel.
  std::map<unsigned long, std::uint32_t> shown;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) shown.emplace(XGetPixel(image.get(), x, y), 0);
  }
  std::vector<XColor> colours;
  colours.reserve(shown.size());
  for (const auto& [value, unused] : shown) colours.push_back(XColor{value, 0, 0, 0, 0, 0});
  XQueryColors(display, attributes.colormap, colours.data(), static_cast<int>(colours.size()));
  for (const XColor& colour : colours) {
    // X gives 16 bits per channel and the high byte is kept, so 0xFFFF becomes 0xFF. XQueryColors
    // leaves the pixel field as it was, which makes it usable as the key here.
    shown[colour.pixel] = static_cast<std::uint32_t>((colour.red >> 8) << 16 |
                                                     (colour.green >> 8) << 8 | colour.blue >> 8);
  }
  viewer::runtime::Picture shot{area.width, area.height, {}};
  shot.pixels.reserve(shown.size());
  for (int y = 0; y < area.height; ++y) {
    // The second pass over the image replaces each raw value with the colour found for it.
    for (int x = 0; x < area.width; ++x) shot.pixels.push_back(shown[XGetPixel(image.get(), x, y)]);
  }
  return shot;
}

viewer::runtime::Picture captureScreen(Display* display, const ScreenRect& area) {
  return captureWindow(display, DefaultRootWindow(display), area);
}

viewer::runtime::Picture captureWindow(Display* display, Window window, const ScreenRect& area) {
  keepScreenshotsInTheHeap();
  std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(display, window, area.left, area.top,
                static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                AllPlanes, ZPixmap));
  if (!image) throw std::runtime_error("cannot read the screen");
  viewer::runtime::Picture shot{area.width, area.height, {}};
  // A 24-bit server keeps a pixel as one 0x00RRGGBB word already: rows copy as they are,
  // which keeps polling the screen cheap.
  if (image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
      image->green_mask == 0xFF00 && image->blue_mask == 0xFF) {
    shot.pixels.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y) {
      // Server rows may be padded, so the source advances by bytes_per_line, while the picture's
      // rows are packed at area.width words.
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
      std::uint32_t* out = shot.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width);
      // The unused top byte may hold anything, and sameTopLeft compares whole words of the shot,
      // so it is cleared.
      for (int x = 0; x < area.width; ++x) out[x] = row[x] & 0xFFFFFFu;
    }
    return shot;
  }
  shot.pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      // For other formats, such as 16-bit visuals, XGetPixel deals with depth and byte order and
      // channel widens each part to 8 bits.
      const unsigned long pixel = XGetPixel(image.get(), x, y);
      shot.pixels.push_back(channel(pixel, image->red_mask) << 16 |
                            channel(pixel, image->green_mask) << 8 |
                            channel(pixel, image->blue_mask));
    }
  }
  return shot;
}

// Each call is a server round trip for a 1x1 image, so for many pixels one captureScreen is
// cheaper.
std::uint32_t screenPixel(Display* display, int x, int y) {
  return captureScreen(display, {x, y, 1, 1}).pixels.front();
}

// The lowest index wins if several frames share the same top-left part.
std::optional<int> FrameMatcher::match(const viewer::runtime::Picture& shot) const {
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    if (sameTopLeft(frames_[i], shot)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace testkit
