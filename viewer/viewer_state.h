#pragma once

#include "viewer/runtime/variant.h"

namespace viewer {

using runtime::Variant;
using runtime::operator""_i;

// The window-level variables through which the event procedures steer the playback
// loop. Every one starts empty; empty counts as 0.
struct ViewerState {
  Variant n;    // play command: 1 play, 0 paused; -1, 3, -2, 2 pending commands
  Variant l;    // index of the frame on show, 0 to 23 once the loop runs
  Variant m;    // reverse-play flag
  Variant mm;   // forward-play flag
  Variant k;    // pacing count: how far FrameDelay counts, one microsecond a step
  Variant nm;   // scrub-mode flag: empty or 0 speed mode, 1 scrub mode
  Variant n1;   // n as saved on entering scrub mode
  Variant mm1;  // mm as saved on entering scrub mode
  Variant m1;   // m as saved on entering scrub mode
  Variant yyy;  // vertical pointer position at the last scrub-mode motion, scale units
};

}  // namespace viewer
