// How long one pump takes to handle a flood of input: 100,000 pointer motions and
// 10,000 key presses that all arrived during one pass. The next pass starts only when
// that pump is done, so its length is the delay that the flood adds to the animation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/bench_table.h"
#include "tests/support/input_flood.h"
#include "tests/support/numbered_frames.h"
#include "viewer/dulvo_kidney.h"
#include "viewer/runtime/testing/scripted_runtime.h"

namespace {

using viewer::runtime::InputEvent;

constexpr double kStartPacePassMilliseconds = 1000.0;  // one count step is 1 µs

std::vector<double> floodPumpMilliseconds;

void BM_FloodedPump(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    viewer::runtime::ScriptedRuntime runtime;
    testkit::NumberedFrames holders;
    viewer::DulvoKidney window(runtime, holders);
    runtime.showWindow({});
    for (const InputEvent& event : testkit::inputFlood()) runtime.queue(1, event);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    runtime.doEvents(window);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    floodPumpMilliseconds.push_back(took.count());
  }
  state.SetItemsProcessed(state.iterations() * (testkit::kFloodMotions + testkit::kFloodKeys));
}
BENCHMARK(BM_FloodedPump)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double pump = bench::median(floodPumpMilliseconds);
  bench::reportRow({"5. pump with 100,000 motions and 10,000 keys: " + bench::withUnit(pump, 2, "ms"),
                    "a pass at the start pace: " + bench::withUnit(kStartPacePassMilliseconds, 0, "ms"),
                    pump / kStartPacePassMilliseconds, "small (< 0.05)"});
  return 0;
}
