#include "viewer/runtime/core/pointer_tracker.h"

#include <optional>
#include <utility>

namespace viewer::runtime {

void PointerTracker::press(std::int16_t button, int x, int y, std::uint32_t timeMilliseconds,
                           bool mayPair, std::vector<InputEvent>& into) {
  heldButtons_ |= button;
  if (pointerToScale(layout_, x, y, false).has_value()) captured_ = true;
  if (button != kLeftButton || !pictureArea_.contains(x, y)) return;
  if (clicks_.press(timeMilliseconds, x, y, mayPair) == PressKind::Second) {
    clickPending_ = false;
    into.push_back(InputEvent::dblClick());
    return;
  }
  clickPending_ = true;
}

void PointerTracker::release(std::int16_t button, int x, int y, std::vector<InputEvent>& into) {
  heldButtons_ &= ~button;
  if (heldButtons_ == 0) captured_ = false;
  if (button != kLeftButton || !clickPending_) return;
  clickPending_ = false;
  if (pictureArea_.contains(x, y)) into.push_back(InputEvent::click());
}

// Window systems tell the pointer's place again where it has not moved: SDL as the
// pointer crosses into or out of the window, also when another window comes and goes
// over it; a browser after its own layout changes. Only X tells of movement alone.
void PointerTracker::motion(int x, int y, std::int16_t buttons, std::int16_t shift,
                            std::vector<InputEvent>& into) {
  const std::pair<int, int> at{x, y};
  if (lastMotionAt_ == at) return;
  lastMotionAt_ = at;
  const bool held = captured_ && buttons != 0;
  const std::optional<ScalePoint> point = pointerToScale(layout_, x, y, held);
  if (!point) return;
  into.push_back(InputEvent::move(point->x, point->y, buttons, shift));
}

}  // namespace viewer::runtime
