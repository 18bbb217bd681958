#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewer/dulvo_kidney.h"
#include "viewer/runtime/input_event.h"
#include "viewer/runtime/window_runtime.h"

namespace viewer::fuzz {

// One step of a fuzzed script.
struct FuzzStep {
  enum class What { Input, EndOfPump, Close };
  What what = What::EndOfPump;
  runtime::InputEvent input;  // Input: the event
};

// A fuzzed script: steps, and the pump of loading that takes its first pump's steps (the
// other loading pumps get none, so scripts reach the loop quickly).
struct FuzzScript {
  int loadingPump = 1;  // 1 to kLoadingPumps
  std::vector<FuzzStep> steps;
};

// Turns fuzzer bytes into a script.
FuzzScript decodeScript(const std::uint8_t* data, std::size_t size);

// A runtime that plays a fuzzed script and checks the viewer's invariants on every
// pass: the frame index, the direction flags and the play command at the play steps.
// Any broken invariant aborts, so the fuzzer reports it.
class FuzzRuntime final : public runtime::WindowRuntime, private runtime::CountPacer {
 public:
  explicit FuzzRuntime(FuzzScript script) : script_(std::move(script)) {}
  // The window whose state is checked.
  void watch(const DulvoKidney& window) { window_ = &window; }
  // Whether the input is used up: a pump found the script spent, or a motion failed.
  bool finished() const { return finished_; }

  void showWindow(const runtime::FormLayout&) override {}
  void setPicture(const runtime::PictureRef& picture) override;
  void doEvents(runtime::EventProcedures& procedures) override;
  void keepWindowAlive() override {}
  void hideWindow() override {}
  runtime::CountPacer& pacer() override { return *this; }

 private:
  void startCount() override {}
  void iteration() override {}
  void dispatch(const runtime::InputEvent& event, runtime::EventProcedures& procedures);

  FuzzScript script_;
  std::size_t next_ = 0;
  int pumps_ = 0;
  bool finished_ = false;
  int picturesShown_ = 0;
  const DulvoKidney* window_ = nullptr;
};

}  // namespace viewer::fuzz
