#include "controls/controls.h"

namespace controls {

namespace {
constexpr std::int16_t kEscape = 27;
}  // namespace

// Separate tests, not an else-chain: the command characters are all different, so a
// key stores at most one command, and the last key of a pump wins.
Outcome keyPress(viewer::ViewerState& state, std::int16_t keyAscii) {
  using viewer::runtime::operator""_i;
  const std::int16_t key = keyAscii;
  if (key == kEscape) { return Outcome::Quit; }
  if (key == '-') { state.n = -1_i; }
  if (key == '+' || key == ',') { state.n = 3_i; }
  if (key == '/') { state.n = -2_i; }
  if (key == '*' || key == ' ' || key == '.') { state.n = 2_i; }
  return Outcome::Continue;
}

}  // namespace controls
