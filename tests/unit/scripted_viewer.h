#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/numbered_frames.h"
#include "viewer/dulvo_kidney.h"
#include "viewer/runtime/program_end.h"
#include "viewer/runtime/testing/scripted_runtime.h"
#include "viewer/start_up.h"

namespace viewer::testing {

using runtime::InputEvent;

// Loading pumps once after each of slots 1 to 23, and the tests count on it.
static_assert(kLoadingPumps == 23);

// The pump at the end of the loop's pass number `pass` (the first pass is 1).
constexpr int pumpAfterPass(int pass) { return kLoadingPumps + pass; }

// The main window on the scripted runtime, run until its script ends or it quits.
struct ScriptedViewer {
  runtime::ScriptedRuntime runtime;
  testkit::NumberedFrames holders;
  std::optional<DulvoKidney> window;
  bool ended = false;  // the program ended on purpose (ProgramEnd)

  void at(int pump, InputEvent event) { runtime.queue(pump, event); }
  void afterPass(int pass, InputEvent event) { runtime.queue(pumpAfterPass(pass), event); }
  void closeAt(int pump) { runtime.queueClose(pump); }
  void closeAfterPass(int pass) { runtime.queueClose(pumpAfterPass(pass)); }

  // Runs activation and `passes` passes of the loop, or less if the program ends.
  void runPasses(int passes) {
    window.emplace(runtime, holders);
    runtime.showWindow({});
    try {
      window->beginPlay();
      for (int pass = 1; pass <= passes; ++pass) window->playOnePass();
    } catch (const runtime::ProgramEnd& end) {
      ended = true;
      EXPECT_EQ(end.exitStatus, 0);
    }
  }

  const ViewerState& state() const { return window->state(); }

  // The frame number of every picture given to the picture area, in order.
  std::vector<int> framesShown() const {
    std::vector<int> frames;
    for (const auto& picture : runtime.pictures()) {
      frames.push_back(testkit::NumberedFrames::slotOf(*picture));
    }
    return frames;
  }

  // The frames the loop's passes showed, pass 1 first (loading's frame 0 left out).
  std::vector<int> framesShownByLoop() const {
    auto frames = framesShown();
    frames.erase(frames.begin());
    return frames;
  }
};

}  // namespace viewer::testing
