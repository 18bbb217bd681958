#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "tests/support/x_windows.h"
#include "viewer/runtime/picture.h"

namespace testkit {

// The root window's pixels in `area`, as 0x00RRGGBB words.
viewer::runtime::Picture captureScreen(Display* display, const ScreenRect& area);

// The pixels of `window` in `area` (the window's own coordinates), as 0x00RRGGBB words.
// Where the server cannot read the root (XWayland), a window's own pixels still serve.
viewer::runtime::Picture captureWindow(Display* display, Window window, const ScreenRect& area);

// The screen's pixels in `area` in the colours a monitor shows for them while the
// colour map of `window` is installed, as a manager installs it for the window that
// has the focus: each value looked up in that map, which for a DirectColor visual may
// turn any value into anything, black among others.
viewer::runtime::Picture captureScreenAsShownThrough(Display* display, Window window,
                                                     const ScreenRect& area);

// The 0x00RRGGBB word of one screen pixel.
std::uint32_t screenPixel(Display* display, int x, int y);

// Whether `shot` shows `frame`'s pixels from its column `frameLeft` and row `frameTop`
// on, each channel within `tolerance`: another program's decoder may round otherwise.
bool showsWithin(const viewer::runtime::Picture& shot, const viewer::runtime::Picture& frame,
                 int frameLeft, int frameTop, int tolerance);

// Tells which of a set of frames a screenshot shows, pixel for pixel.
class FrameMatcher {
 public:
  // Matches against `frames`, which must each be at least as large as a screenshot.
  explicit FrameMatcher(std::vector<viewer::runtime::Picture> frames)
      : frames_(std::move(frames)) {}

  // The index of the frame whose top-left part equals `shot` exactly, if any.
  std::optional<int> match(const viewer::runtime::Picture& shot) const;

 private:
  std::vector<viewer::runtime::Picture> frames_;
};

}  // namespace testkit
