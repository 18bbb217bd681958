// How long one pump takes to handle a flood of input: 100,000 pointer motions and
// 10,000 key presses that all arrived during one pass. The next pass starts only when
// that pump is done, so its length is the delay that the flood adds to the animation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/bench_table.h"
#include "viewer/dulvo_kidney.h"
#include "viewer/runtime/scripted_runtime.h"

namespace {

using viewer::runtime::InputEvent;

constexpr int kMotions = 100'000;
constexpr int kKeys = 10'000;
constexpr double kStartPacePassMilliseconds = 1000.0;  // one count step is 1 µs

class BlankHolders final : public viewer::FrameHolders {
 public:
  viewer::runtime::PictureRef picture(int /*holderNumber*/) override { return picture_; }

 private:
  viewer::runtime::PictureRef picture_ =
      std::make_shared<const viewer::runtime::Picture>(viewer::runtime::Picture{1, 1, {0}});
};

void queueFlood(viewer::runtime::ScriptedRuntime& runtime) {
  constexpr char kKeysCycled[] = {'+', '-', '/', '*', 'x'};
  for (int i = 0; i < kMotions; ++i) {
    runtime.queue(1, InputEvent::move(static_cast<float>(i % 1000) * 0.0146773F,
                                         static_cast<float>(i % 700) * 0.0390625F));
  }
  for (int i = 0; i < kKeys; ++i) {
    runtime.queue(1, InputEvent::key(kKeysCycled[i % 5]));
  }
}

std::vector<double> floodPumpMilliseconds;

void BM_FloodedPump(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    viewer::runtime::ScriptedRuntime runtime;
    BlankHolders holders;
    viewer::DulvoKidney window(runtime, holders);
    queueFlood(runtime);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    runtime.doEvents(window);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    floodPumpMilliseconds.push_back(took.count());
  }
  state.SetItemsProcessed(state.iterations() * (kMotions + kKeys));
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
