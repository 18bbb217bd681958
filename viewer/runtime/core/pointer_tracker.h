#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "viewer/runtime/core/click_tracker.h"
#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/input_event.h"
#include "viewer/runtime/pixel_geometry.h"

namespace viewer::runtime {

// Buttons as the event procedures number them.
inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;
// Modifier keys as the event procedures number them.
inline constexpr std::int16_t kShiftKey = 1;
inline constexpr std::int16_t kCtrlKey = 2;
inline constexpr std::int16_t kAltKey = 4;

// Turns button presses and releases and pointer motion, in client-area pixels, into the
// picture area's clicks, double-clicks and motion, whichever window system they come
// from. A button pressed over the drawing area keeps motion coming while it is held,
// wherever the pointer goes.
class PointerTracker {
 public:
  // Tracks for a window built from `layout`, which must outlive the tracker.
  explicit PointerTracker(const FormLayout& layout)
      : layout_(layout), pictureArea_(pixelGeometry(layout).pictureArea) {}

  // `button` (one of the k*Button bits) pressed at (x, y). `timeMilliseconds` is when
  // the user pressed; `mayPair` is false where that time says nothing of it.
  void press(std::int16_t button, int x, int y, std::uint32_t timeMilliseconds, bool mayPair,
             std::vector<InputEvent>& into);
  // `button` released at (x, y).
  void release(std::int16_t button, int x, int y, std::vector<InputEvent>& into);
  // The pointer at (x, y), with `buttons` held and `shift` (1 shift, 2 ctrl, 4 alt) down.
  // The place it was last told of again is no movement.
  void motion(int x, int y, std::int16_t buttons, std::int16_t shift,
              std::vector<InputEvent>& into);

 private:
  const FormLayout& layout_;
  PixelRect pictureArea_;  // in the client area
  ClickTracker clicks_;
  bool clickPending_ = false;  // a first primary press waits for its release
  int heldButtons_ = 0;        // as of the last press or release
  bool captured_ = false;      // a button pressed over the drawing area is still held
  std::optional<std::pair<int, int>> lastMotionAt_;  // the place of the last motion told
};

}  // namespace viewer::runtime
