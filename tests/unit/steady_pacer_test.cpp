#include "viewer/runtime/core/steady_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace viewer::runtime {
namespace {

using Clock = SteadyPacer::Clock;
using std::chrono::microseconds;

// Runs a count of `steps` iterations, as FrameDelay does, and returns how long it took.
microseconds timeCount(SteadyPacer& pacer, long steps) {
  const Clock::time_point start = Clock::now();
  pacer.startCount();
  for (long i = 0; i < steps; ++i) pacer.iteration();
  return std::chrono::duration_cast<microseconds>(Clock::now() - start);
}

// Each step waits for its own deadline on the monotonic clock, so a count can never
// end early, however fast the machine. (How little longer it takes depends on the
// machine's load, and is the benchmark's matter.)
TEST(SteadyPacerTest, ACountOfKStepsLastsAtLeastKMicroseconds) {
  for (const long steps : {1L, 100L, 4999L, 5000L, 20000L}) {
    SCOPED_TRACE(steps);
    SteadyPacer pacer;
    EXPECT_GE(timeCount(pacer, steps), microseconds(steps));
  }
}

// A count is timed from its start, so a step that was preempted is made up by the next
// ones, and a long count ends on time unless the thread is kept off the processor until
// past its end: 0.2 s of steps ending after 0.3 s means the steps are too long, not that
// the machine is busy. One try could still be kept off for more than 0.1 s on a loaded
// machine, so the best of up to three tries is judged.
TEST(SteadyPacerTest, ALongCountEndsWithinHalfAgainKMicroseconds) {
  constexpr long kSteps = 200'000;
  constexpr microseconds kLatestEnd(300'000);
  microseconds best = microseconds::max();
  for (int attempt = 0; attempt < 3 && best > kLatestEnd; ++attempt) {
    SteadyPacer pacer;
    best = std::min(best, timeCount(pacer, kSteps));
  }
  EXPECT_GE(best, microseconds(kSteps));
  EXPECT_LE(best, kLatestEnd);
}

TEST(SteadyPacerTest, TheWatchRunsEveryFiveThousandStepsInsideTheCountsTime) {
  struct Case {
    long steps;
    int watches;
  };
  for (const Case c : {Case{4999, 0}, Case{5000, 1}, Case{12000, 2}, Case{15000, 3}}) {
    SCOPED_TRACE(c.steps);
    int watched = 0;
    SteadyPacer pacer([&watched] { ++watched; });
    EXPECT_GE(timeCount(pacer, c.steps), microseconds(c.steps));
    EXPECT_EQ(watched, c.watches);
  }
}

}  // namespace
}  // namespace viewer::runtime
