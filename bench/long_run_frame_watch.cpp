// Tells the long run which built-in frame the viewer shows. It answers one line per
// request on standard input, so that the script decodes the frames only once:
//   long_run_frame_watch FRAMES_DIR     (display from DISPLAY)
//   in:  "shot"   out: the frame's index from 0 to 23, or -1 if the screen shows none
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/jpeg_codec.h"

namespace {

// Where the viewer draws a frame's top-left pixel, and how much of it shows: the
// picture area inside its 2-pixel border, in a client area that starts at (3, 29).
constexpr int kLeft = 5;
constexpr int kTop = 31;
constexpr int kWidth = 1014;
constexpr int kHeight = 734;
constexpr int kFrameCount = 24;

struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

bool sameTopLeft(const XImage& shot, const viewer::runtime::Picture& frame) {
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        shot.data + static_cast<std::ptrdiff_t>(y) * shot.bytes_per_line);
    const std::uint32_t* want =
        frame.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width);
    for (int x = 0; x < kWidth; ++x) {
      if ((row[x] & 0xFFFFFFu) != (want[x] & 0xFFFFFFu)) return false;
    }
  }
  return true;
}

int shownFrame(Display* display, const std::vector<viewer::runtime::Picture>& frames) {
  const std::unique_ptr<XImage, ImageDestroyer> shot(
      XGetImage(display, DefaultRootWindow(display), kLeft, kTop, kWidth, kHeight, AllPlanes,
                ZPixmap));
  // A 24-bit server keeps a pixel as one 0x00RRGGBB word, as the frames do.
  if (!shot || shot->bits_per_pixel != 32 || shot->red_mask != 0xFF0000) return -1;
  for (int i = 0; i < kFrameCount; ++i) {
    if (sameTopLeft(*shot, frames[static_cast<std::size_t>(i)])) return i;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: long_run_frame_watch FRAMES_DIR\n";
    return 2;
  }
  try {
    std::vector<viewer::runtime::Picture> frames;
    for (int i = 1; i <= kFrameCount; ++i) {
      frames.push_back(e2e::decodeJpegFile(std::string(argv[1]) + "/Image" +
                                             std::to_string(i) + ".jpg"));
      if (frames.back().width < kWidth || frames.back().height < kHeight) {
        throw std::runtime_error("frame " + std::to_string(i) +
                                 " is smaller than the picture area");
      }
    }
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) throw std::runtime_error("cannot open the display named by DISPLAY");
    std::cout << "ready" << std::endl;
    for (std::string request; std::getline(std::cin, request);) {
      if (request == "shot") std::cout << shownFrame(display.get(), frames) << std::endl;
      else std::cout << "unknown request" << std::endl;
    }
  } catch (const std::exception& error) {
    std::cerr << "long_run_frame_watch: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
