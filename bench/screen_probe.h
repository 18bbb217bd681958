#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>

#include "viewer/runtime/picture.h"
#include "viewer/runtime/pixel_geometry.h"

namespace bench {

// A rectangle on the screen, in pixels.
using ScreenRect = viewer::runtime::PixelRect;

// Where a frame is expected: `screen` shows the frame's pixels from its column
// `frameLeft` and row `frameTop` on.
struct FramePlace {
  ScreenRect screen;
  int frameLeft = 0;
  int frameTop = 0;
};

// The test toolkit's look at the screen and its windows, on its own connection to the
// display named by DISPLAY, with a window found by the process that owns it.
class ScreenProbe {
 public:
  // Connects; throws std::runtime_error when there is no display.
  ScreenProbe();
  ~ScreenProbe();
  ScreenProbe(const ScreenProbe&) = delete;
  ScreenProbe& operator=(const ScreenProbe&) = delete;

  // Whether the screen shows `frame` at `place`, each channel within `tolerance`.
  bool shows(const viewer::runtime::Picture& frame, const FramePlace& place, int tolerance);
  // The client area of the viewable top-level window of process `pid`, clipped to the
  // screen, if it has one now.
  std::optional<ScreenRect> windowOf(pid_t pid);
  // Asks the viewable top-level window of process `pid` to close, as its close box does
  // (WM_DELETE_WINDOW); false if it has no such window now.
  bool requestClose(pid_t pid);
  // Whether the window manager lists any top-level window.
  bool anyWindow();

 private:
  Display* display_ = nullptr;
};

}  // namespace bench
