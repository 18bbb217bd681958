#include "viewer/dulvo_kidney.h"

namespace viewer {

namespace {
constexpr double kSpeedFactor = 30.0F;
}  // namespace

// In speed mode the position sets the pace: 0 at the top and left edges, largest at the
// bottom right. In scrub mode each motion asks for one step, down or level forward.
// The button and shift states play no part.
void DulvoKidney::Picture1_MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/,
                                     float& X, float& Y) {
  auto& s = state_;
  if (s.nm == 0_i) {
    s.k = Variant::singleFrom(static_cast<double>(X) * kSpeedFactor * static_cast<double>(Y));
  }
  if (s.nm != 0_i) {
    s.k = 10000_i;
    s.n = Variant::single(Y) >= s.yyy ? 2_i : -2_i;
    s.yyy = Variant::single(Y);
  }
}

// Entering scrub mode saves the play state and leaving it puts the same back, so play
// resumes as it was whatever was typed or scrubbed meanwhile.
void DulvoKidney::Picture1_Click() {
  auto& s = state_;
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
}

void DulvoKidney::Picture1_DblClick() { quitSequence(); }

}  // namespace viewer
