#include "viewer/dulvo_kidney.h"

namespace viewer {

namespace {
constexpr std::int16_t kEscape = 27;
}  // namespace

// Separate tests, not an else-chain: the command characters are all different, so a
// key stores at most one command, and the last key of a pump wins.
void DulvoKidney::Picture1_KeyPress(std::int16_t& KeyAscii) {
  const std::int16_t key = KeyAscii;
  if (key == kEscape) { quitSequence(); }
  if (key == '-') { state_.n = -1_i; }
  if (key == '+' || key == ',') { state_.n = 3_i; }
  if (key == '/') { state_.n = -2_i; }
  if (key == '*' || key == ' ' || key == '.') { state_.n = 2_i; }
}

}  // namespace viewer
