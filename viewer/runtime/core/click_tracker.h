#pragma once

#include <cstdint>

namespace viewer::runtime {

// What a press of the primary button means.
enum class PressKind {
  First,   // may become a click when released
  Second,  // completes a double-click
};

// Tells double-clicks from single clicks by the times the user pressed (the display
// server's event times), never by when the events were read.
class ClickTracker {
 public:
  // Double-click time, in milliseconds.
  static constexpr std::uint32_t kDoubleClickMilliseconds = 500;
  // Greatest distance between the two presses, in pixels, on each axis.
  static constexpr int kDoubleClickPixels = 4;

  // Classifies a press at `timeMilliseconds` (server time) and pixel (x, y). A press
  // that may not pair (its time says nothing of when the user pressed) is a first one.
  PressKind press(std::uint32_t timeMilliseconds, int x, int y, bool mayPair = true);

 private:
  bool armed_ = false;  // the last press was a first one
  std::uint32_t lastTime_ = 0;
  int lastX_ = 0;
  int lastY_ = 0;
};

}  // namespace viewer::runtime
