#include "viewer/runtime/core/steady_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace viewer::runtime {
namespace {

using Clock = SteadyPacer::Clock;
using std::chrono::microseconds;
using std::chrono::nanoseconds;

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

// After the first 2.5 ms of a count, then every 5 ms.
TEST(SteadyPacerTest, TheWatchRunsEveryFiveThousandStepsInsideTheCountsTime) {
  struct Case {
    long steps;
    int watches;
  };
  for (const Case c : {Case{2499, 0}, Case{2500, 1}, Case{7499, 1}, Case{7500, 2},
                       Case{12000, 2}, Case{12500, 3}}) {
    SCOPED_TRACE(c.steps);
    int watched = 0;
    SteadyPacer pacer([&watched] { ++watched; });
    EXPECT_GE(timeCount(pacer, c.steps), microseconds(c.steps));
    EXPECT_EQ(watched, c.watches);
  }
}

// A stretch of a clock as the counting thread reads it: over `readings` readings it moves
// on by `perRead` at each one. No movement is a stall (a coarse clock that has not ticked);
// one reading that finds it far on is a preemption (the thread was off the processor).
struct Stretch {
  long readings;
  nanoseconds perRead;
};

// The clock moves on this much between two readings outside any stretch: an amount that
// does not divide a step, so that a step timed from where the last one ended drifts.
constexpr nanoseconds kTick(300);

// The script's clock: reading 0 is the count's start; readings 1, 2, ... go through the
// stretches in turn, then on at kTick.
class ScriptedClock {
 public:
  static constexpr Clock::time_point kStart = Clock::time_point() + std::chrono::hours(1);

  explicit ScriptedClock(std::vector<Stretch> stretches) : stretches_(std::move(stretches)) {}

  Clock::time_point next() {
    if (readings_ > 0) latest_ += advanceAt(readings_);
    ++readings_;
    return latest_;
  }
  Clock::time_point latest() const { return latest_; }
  // The clock moves on by `by` at once, as while the thread does something else.
  void jump(nanoseconds by) { latest_ += by; }

 private:
  nanoseconds advanceAt(long reading) const {
    for (const Stretch& stretch : stretches_) {
      if (reading <= stretch.readings) return stretch.perRead;
      reading -= stretch.readings;
    }
    return kTick;
  }

  std::vector<Stretch> stretches_;
  long readings_ = 0;  // taken so far
  Clock::time_point latest_ = kStart;
};

// The pacer takes a plain function for its clock, so the script it reads is kept here.
ScriptedClock* scriptedClock = nullptr;
Clock::time_point readScriptedClock() { return scriptedClock->next(); }

// Points the pacer's clock at `clock` for as long as it lives, so no test leaves the
// pointer dangling at a clock that is gone.
class ScriptedClockInUse {
 public:
  explicit ScriptedClockInUse(ScriptedClock& clock) { scriptedClock = &clock; }
  ~ScriptedClockInUse() { scriptedClock = nullptr; }
  ScriptedClockInUse(const ScriptedClockInUse&) = delete;
  ScriptedClockInUse& operator=(const ScriptedClockInUse&) = delete;
};

// The first reading of the script at or past `moment`: when a count that must last until
// `moment` ends, worked out from the script alone.
Clock::time_point firstReadingAtOrPast(const std::vector<Stretch>& stretches,
                                       Clock::time_point moment) {
  ScriptedClock clock(stretches);
  Clock::time_point reading = clock.next();
  while (reading < moment) reading = clock.next();
  return reading;
}

// A look of the watch takes time of its own (in a browser it hands the event loop a
// turn): in a count of 5 ms or more each look comes at least 2.5 ms before the end, and
// the count's later steps make up for it, so the count still ends at its first reading
// past start + k steps. A look at a count's last step, as at the scrub pace's 10,000,
// would lengthen every pass by the look.
TEST(SteadyPacerTest, TheWatchsOwnTimeIsMadeUpByTheCountsSteps) {
  const nanoseconds look = std::chrono::milliseconds(1);
  for (const long steps : {5000L, 10000L, 10001L, 1000001L}) {
    SCOPED_TRACE(steps);
    ScriptedClock clock({});
    const ScriptedClockInUse inUse(clock);
    SteadyPacer pacer([&clock, look] { clock.jump(look); }, &readScriptedClock);
    pacer.startCount();
    for (long i = 0; i < steps; ++i) pacer.iteration();
    const nanoseconds took = clock.latest() - ScriptedClock::kStart;
    EXPECT_GE(took, microseconds(steps));
    EXPECT_LT(took, microseconds(steps) + kTick) << "the look lengthened the count";
  }
}

struct JumpyClockCase {
  std::string name;
  long steps;
  std::vector<Stretch> stretches;
};

class SteadyPacerOnAJumpyClockTest : public ::testing::TestWithParam<JumpyClockCase> {};

// Every step's deadline is counted from the count's start, not from where the step
// before it ended: the count ends at the clock's first reading at or past start + k
// steps, however the clock got there, and never before.
TEST_P(SteadyPacerOnAJumpyClockTest, ACountEndsAtItsFirstReadingPastStartPlusKSteps) {
  const JumpyClockCase& c = GetParam();
  ScriptedClock clock(c.stretches);
  {
    const ScriptedClockInUse inUse(clock);
    SteadyPacer pacer({}, &readScriptedClock);
    pacer.startCount();
    for (long i = 0; i < c.steps; ++i) pacer.iteration();
  }

  const Clock::time_point due = ScriptedClock::kStart + microseconds(c.steps);
  EXPECT_GE(clock.latest(), due) << "ended early";
  EXPECT_EQ((clock.latest() - ScriptedClock::kStart).count(),
            (firstReadingAtOrPast(c.stretches, due) - ScriptedClock::kStart).count())
      << "in nanoseconds since the count's start";
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, SteadyPacerOnAJumpyClockTest,
    ::testing::Values(
        JumpyClockCase{"steady", 100, {}},
        // 30 us in, one reading finds the clock 40 us on: the next 40 steps are due already.
        JumpyClockCase{"preempted_mid_count", 100, {{100, kTick}, {1, microseconds(40)}}},
        // The clock stands still for 50 readings, then leaps 20 us.
        JumpyClockCase{"stalled_then_leaping", 100,
                       {{100, kTick}, {50, nanoseconds(0)}, {1, microseconds(20)}}},
        // Off the processor past the count's end: no step is left to wait for.
        JumpyClockCase{"preempted_past_the_end", 100, {{100, kTick}, {1, microseconds(500)}}},
        JumpyClockCase{"preempted_in_the_first_step", 100, {{1, microseconds(7)}}},
        JumpyClockCase{"preempted_in_the_last_step", 100, {{330, kTick}, {1, microseconds(3)}}},
        JumpyClockCase{"preempted_twice_in_a_long_count", 12000,
                       {{1000, kTick}, {1, microseconds(4000)}, {5000, kTick},
                        {1, microseconds(2500)}}}),
    [](const ::testing::TestParamInfo<JumpyClockCase>& param) { return param.param.name; });

}  // namespace
}  // namespace viewer::runtime
