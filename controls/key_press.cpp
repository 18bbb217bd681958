#include "controls/controls.h"

namespace controls {

namespace {
constexpr std::int16_t kEscape = 27;
}  // namespace

// Separate tests, not an else-chain: the command characters are all different, so a
// key stores at most one command, and the last key of a pump wins.
Outcome keyPress(viewer::ViewerState& state, std::int16_t keyAscii) {
  namespace play = viewer::play;
  const std::int16_t key = keyAscii;
  if (key == kEscape) { return Outcome::Quit; }
  if (key == '-') { state.n = play::kPlayBackwards; }
  if (key == '+' || key == ',') { state.n = play::kPlayForwards; }
  if (key == '/') { state.n = play::kStepBack; }
  if (key == '*' || key == ' ' || key == '.') { state.n = play::kStepForward; }
  return Outcome::Continue;
}

}  // namespace controls
