#include "bench/pass_counting_runtime.h"

#include <cstdint>

#include "viewer/dulvo_kidney.h"

namespace bench {

using viewer::kLoadingPumps;

void PassCountingRuntime::showWindow(const viewer::runtime::FormLayout& layout) {
  inner_.showWindow(layout);
}

void PassCountingRuntime::setPicture(const viewer::runtime::PictureRef& picture) {
  inner_.setPicture(picture);
}

// The first pass runs at the start value and is not timed; the pace is set in its pump,
// and timing starts right after, so every timed pass runs at the chosen pace.
void PassCountingRuntime::doEvents(viewer::runtime::EventProcedures& procedures) {
  inner_.doEvents(procedures);
  ++pumps_;
  if (pumps_ <= kLoadingPumps) return;
  if (pumps_ == kLoadingPumps + 1) setPace(procedures);
  if (!state_.KeepRunning()) throw PassesDone{};
}

void PassCountingRuntime::hideWindow() { inner_.hideWindow(); }

void PassCountingRuntime::setPace(viewer::runtime::EventProcedures& procedures) {
  std::int16_t button = 0;
  std::int16_t shift = 0;
  float x = 0.0F;
  float y = 0.0F;
  switch (setup_) {
    case PaceSetup::PointerAtOrigin:
      procedures.Picture1_MouseMove(button, shift, x, y);
      break;
    case PaceSetup::ScrubMotion:
      procedures.Picture1_Click();
      y = 1.0F;
      procedures.Picture1_MouseMove(button, shift, x, y);
      break;
    case PaceSetup::StartValue:
      break;
  }
}

}  // namespace bench
