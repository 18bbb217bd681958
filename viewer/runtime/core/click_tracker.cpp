#include "viewer/runtime/core/click_tracker.h"

#include <cstdlib>

namespace viewer::runtime {

PressKind ClickTracker::press(std::uint32_t timeMilliseconds, int x, int y, bool mayPair) {
  // Unsigned subtraction keeps working when the 32-bit server clock wraps around.
  const std::uint32_t elapsed = timeMilliseconds - lastTime_;
  const bool close = std::abs(x - lastX_) <= kDoubleClickPixels &&
                     std::abs(y - lastY_) <= kDoubleClickPixels;
  const bool second = mayPair && armed_ && elapsed <= kDoubleClickMilliseconds && close;
  // A completed double-click is over: the next press starts a new sequence.
  armed_ = !second;
  lastTime_ = timeMilliseconds;
  lastX_ = x;
  lastY_ = y;
  return second ? PressKind::Second : PressKind::First;
}

}  // namespace viewer::runtime
