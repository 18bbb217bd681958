#pragma once

#include <chrono>
#include <functional>
#include <utility>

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
  // The clock the steps are paced by. A plain function pointer, not a std::function or
  // a virtual clock: a step reads it once or more, and a call through a pointer is next
  // to nothing beside the clock read itself, which is out of line anyway.
  using Now = Clock::time_point (*)();
  static Clock::time_point steadyNow() { return Clock::now(); }
  static constexpr std::chrono::nanoseconds kIterationLength = std::chrono::microseconds(1);
  // Iterations between two looks of the watch: 5 ms of a count. Each look comes in the
  // middle of its 5 ms, not at their end, so that the count's later steps make up for
  // the look's own time: a look at a count's last step would lengthen the count by it.
  static constexpr int kIterationsPerWatch = 5000;
  static constexpr int kIterationsBeforeFirstWatch = kIterationsPerWatch / 2;

  SteadyPacer() = default;
  // `watch` runs after the first kIterationsBeforeFirstWatch iterations of a count and
  // every kIterationsPerWatch iterations from then on, inside the count's time: a runtime looks there for what must not wait for the pump (an end request,
  // a window to paint again). It may throw to end the program.
  // `now` stands in for the monotonic clock where a test must see the steps' deadlines.
  explicit SteadyPacer(std::function<void()> watch, Now now = &steadyNow)
      : watch_(std::move(watch)), now_(now) {}

  void startCount() override {
    deadline_ = now_();
    seen_ = deadline_;
    sinceWatch_ = kIterationsPerWatch - kIterationsBeforeFirstWatch;
  }

  // A deadline that the clock was already seen past needs no new look at it: a count
  // that fell behind catches up at the cost of its own steps, even where reading the
  // clock costs nearly a step (a browser's performance.now()).
  void iteration() override {
    deadline_ += kIterationLength;
    if (++sinceWatch_ == kIterationsPerWatch) {
      sinceWatch_ = 0;
      if (watch_) watch_();
    }
    while (seen_ < deadline_) seen_ = now_();
  }

 private:
  std::function<void()> watch_;
  Now now_ = &steadyNow;
  Clock::time_point deadline_{};
  Clock::time_point seen_{};  // the clock's latest reading
  int sinceWatch_ = 0;
};

}  // namespace viewer::runtime
