#include "controls/controls.h"

namespace controls {

using viewer::Variant;

namespace {
constexpr double kSpeedFactor = 30.0F;
}  // namespace

// In speed mode the position sets the pace: 0 at the top and left edges, largest at the
// bottom right. In scrub mode each motion asks for one step, down or level forward.
// The button and shift states play no part.
Outcome mouseMove(viewer::ViewerState& state, float x, float y) {
  using viewer::runtime::operator""_i;
  auto& s = state;
  if (s.nm == 0_i) {
    s.k = Variant::singleFrom(static_cast<double>(x) * kSpeedFactor * static_cast<double>(y));
  }
  if (s.nm != 0_i) {
    s.k = 10000_i;
    s.n = Variant::single(y) >= s.yyy ? viewer::play::kStepForward : viewer::play::kStepBack;
    s.yyy = Variant::single(y);
  }
  return Outcome::Continue;
}

// Entering scrub mode saves the play state and leaving it puts the same back, so play
// resumes as it was whatever was typed or scrubbed meanwhile.
Outcome click(viewer::ViewerState& state) {
  using viewer::runtime::operator""_i;
  auto& s = state;
  if (s.nm == 0_i) {
    s.n1 = s.n;
    s.mm1 = s.mm;
    s.m1 = s.m;
  }
  s.nm = mod(s.nm + 1_i, 2_i);
  if (s.nm == 0_i) {
    s.n = s.n1;
    s.mm = s.mm1;
    s.m = s.m1;
  }
  return Outcome::Continue;
}

Outcome doubleClick(viewer::ViewerState& /*state*/) { return Outcome::Quit; }

}  // namespace controls
