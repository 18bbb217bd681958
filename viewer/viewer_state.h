#pragma once

#include "viewer/runtime/variant.h"

namespace viewer {

using runtime::Variant;
using runtime::operator""_i;

// The values of `n`. A key or the mouse stores one of the four commands; the loop's
// next pass carries it out and leaves `n` at kPlaying or kPaused.
namespace play {
inline constexpr Variant kPaused = Variant::integer(0);
inline constexpr Variant kPlaying = Variant::integer(1);
inline constexpr Variant kPlayBackwards = Variant::integer(-1);  // from one frame back
inline constexpr Variant kPlayForwards = Variant::integer(3);    // from one frame on
inline constexpr Variant kStepBack = Variant::integer(-2);       // then paused
inline constexpr Variant kStepForward = Variant::integer(2);     // then paused
}  // namespace play

// The window-level variables through which the event procedures steer the playback
// loop. Every one starts empty; empty counts as 0.
struct ViewerState {
  Variant n;    // play command: kPlaying, kPaused, or one of the commands above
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
