#pragma once

#include <benchmark/benchmark.h>

#include "viewer/runtime/window_runtime.h"

namespace bench {

// How the pacing count is set at the first pump of the playback loop.
enum class PaceSetup {
  PointerAtOrigin,  // a motion to X = 0, Y = 0 in speed mode: k = 0, play goes on
  ScrubMotion,      // a click, then a motion in scrub mode: k = 10000, paused
  StartValue,       // nothing: k stays at its start value of 1,000,000
};

// Thrown by PassCountingRuntime once the benchmark has timed all its passes, to leave
// the playback loop, which otherwise never returns.
struct PassesDone {};

// A window runtime that forwards everything to a real one and turns each pump of the
// playback loop into one benchmark iteration, so that one iteration times one pass.
class PassCountingRuntime final : public viewer::runtime::WindowRuntime {
 public:
  // Forwards to `inner`; sets the pace by `setup` and times passes into `state`.
  PassCountingRuntime(viewer::runtime::WindowRuntime& inner, benchmark::State& state,
                      PaceSetup setup)
      : inner_(inner), state_(state), setup_(setup) {}

  // Forwards.
  void showWindow(const viewer::runtime::FormLayout& layout) override;
  // Forwards.
  void setPicture(const viewer::runtime::PictureRef& picture) override;
  // Forwards, then ends one timed pass; throws PassesDone when all have been timed.
  void doEvents(viewer::runtime::EventProcedures& procedures) override;
  // Forwards.
  void hideWindow() override;
  // The real runtime's pacer: the count under test.
  viewer::runtime::CountPacer& pacer() override { return inner_.pacer(); }

 private:
  void setPace(viewer::runtime::EventProcedures& procedures);

  viewer::runtime::WindowRuntime& inner_;
  benchmark::State& state_;
  PaceSetup setup_;
  int pumps_ = 0;
};

}  // namespace bench
