#pragma once

#include <chrono>

#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime {

// Makes each iteration of a busy count last one microsecond on any machine, so that a
// count to k reads as a pause of k microseconds. Each iteration spins on the monotonic
// clock until its own deadline, measured from the start of the count: an iteration that
// was delayed (the thread was preempted) is made up by the next ones, and the count
// never sleeps or blocks.
class SteadyPacer final : public CountPacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::nanoseconds kIterationLength = std::chrono::microseconds(1);

  void startCount() override { deadline_ = Clock::now(); }

  void iteration() override {
    deadline_ += kIterationLength;
    while (Clock::now() < deadline_) {
    }
  }

 private:
  Clock::time_point deadline_{};
};

}  // namespace viewer::runtime
