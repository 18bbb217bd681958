#pragma once

#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime::sdl {

// Lets every iteration of a count run at full speed; stands in until the shared
// steady-clock pacer is available.
class InterimPacer final : public CountPacer {
 public:
  // A count is about to start: nothing to prepare.
  void startCount() override {}
  // One iteration: nothing to wait for.
  void iteration() override {}
};

}  // namespace viewer::runtime::sdl
