// The playback loop's pass on the backend it is built with (LOOP_BENCH_PROGRAM), under
// the display in DISPLAY: at k = 0 against a bare SDL program that only shows the same
// 24 frames in turn (and, for the X11 program, against the least an X program can do
// a pass: one shared-memory put of the next frame), and at k = 10,000 and
// k = 1,000,000 against k microseconds.
// Repetitions of all of them are interleaved, and each ratio is drawn from medians of
// this one run.
#include <memory>
#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "bench/bare_sdl_loop.h"
#include "bench/bench_table.h"
#ifdef LOOP_BENCH_PASS_FLOOR
#include "bench/shm_pass_floor.h"
#endif
#include "bench/median_collector.h"
#include "viewer/dulvo_kidney.h"
#include "viewer/dulvo_kidney_layout.h"
#include "viewer/embedded_frames.h"
#include "viewer/frame_set.h"
#include "viewer/runtime/program_end.h"
#include "viewer/runtime/input_event.h"
#include "viewer/runtime/platform.h"

namespace {

// How the pace is set before the passes are timed.
enum class PaceSetup {
  PointerAtOrigin,  // a motion to X = 0, Y = 0 in speed mode: k = 0, play goes on
  ScrubMotion,      // a click, then a motion in scrub mode: k = 10000, paused
  StartValue,       // nothing: k stays at its start value of 1,000,000
};

// Time every window is left to settle before its passes are timed: the window manager
// takes it on and shows it meanwhile. A loop timed before its window is shown presents
// to no screen, and runs at twice its speed.
constexpr auto kSettleTime = std::chrono::milliseconds(1200);

// Runs `pass` until the window has had kSettleTime to settle.
template <typename Pass>
void settle(Pass pass) {
  const auto settled = std::chrono::steady_clock::now() + kSettleTime;
  do {
    pass();
  } while (std::chrono::steady_clock::now() < settled);
}

// The built-in frames, decoded once for every benchmark of the run.
viewer::EmbeddedFrameSet& frames() {
  static viewer::EmbeddedFrameSet set(viewer::embeddedFrames(),
                                      &viewer::runtime::pictureMemory());
  return set;
}

// Sets the pace the way a user does, with the pointer and a click.
void setPace(viewer::DulvoKidney& window, PaceSetup setup) {
  using viewer::runtime::InputEvent;
  switch (setup) {
    case PaceSetup::PointerAtOrigin:
      deliver(InputEvent::move(0.0F, 0.0F), window);
      break;
    case PaceSetup::ScrubMotion:
      deliver(InputEvent::click(), window);
      deliver(InputEvent::move(0.0F, 1.0F), window);
      break;
    case PaceSetup::StartValue:
      break;
  }
}

// One iteration is one pass of the window's loop. The passes of the window's first
// second are left untimed, as the bare loop's first ones are: meanwhile the window
// manager takes the window on and the runtime checks its place, which costs round trips
// to the server that later passes never pay.
void viewerPass(benchmark::State& state, PaceSetup setup) {
  try {
    const std::unique_ptr<viewer::runtime::WindowRuntime> runtime =
        viewer::runtime::makeWindowRuntime();
    viewer::DulvoKidney window(*runtime, frames());
    runtime->showWindow(viewer::dulvoKidneyLayout());
    window.beginPlay();
    setPace(window, setup);
    settle([&] { window.playOnePass(); });
    for ([[maybe_unused]] auto _ : state) window.playOnePass();
  } catch (const viewer::runtime::ProgramEnd&) {
    state.SkipWithError("the viewer ended before its passes were timed");
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// The frames in the loop's order, so that every loop reads the same 72 MiB of pixels.
std::vector<viewer::runtime::PictureRef> framesInLoopOrder() {
  std::vector<viewer::runtime::PictureRef> all;
  for (int holder = 1; holder <= viewer::kFrameCount; ++holder) all.push_back(frames().picture(holder));
  return all;
}

// One iteration is one pass of a reference loop (`Loop`: made from the frames, with a
// pass()), timed once its window has settled as the viewer's is.
template <typename Loop>
void referencePass(benchmark::State& state) {
  try {
    Loop loop(framesInLoopOrder());
    settle([&] { loop.pass(); });
    for ([[maybe_unused]] auto _ : state) loop.pass();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

void registerAll() {
  benchmark::RegisterBenchmark("viewer_pass_k0",
                               [](benchmark::State& s) { viewerPass(s, PaceSetup::PointerAtOrigin); })
      ->Iterations(500)->Repetitions(5);
  benchmark::RegisterBenchmark("bare_sdl_pass", referencePass<bench::BareSdlLoop>)->Iterations(500)->Repetitions(5);
#ifdef LOOP_BENCH_PASS_FLOOR
  benchmark::RegisterBenchmark("pass_floor", referencePass<bench::ShmPassFloor>)->Iterations(500)->Repetitions(5);
#endif
  benchmark::RegisterBenchmark("viewer_pass_k10000",
                               [](benchmark::State& s) { viewerPass(s, PaceSetup::ScrubMotion); })
      ->Iterations(50)->Repetitions(5);
  benchmark::RegisterBenchmark("viewer_pass_k1000000",
                               [](benchmark::State& s) { viewerPass(s, PaceSetup::StartValue); })
      ->Iterations(3)->Repetitions(3);
}

void reportRatios(const bench::MedianCollector& results) {
  const double k0 = results.medianSeconds("viewer_pass_k0");
  const double bare = results.medianSeconds("bare_sdl_pass");
  const std::string program = LOOP_BENCH_PROGRAM;
  bench::reportRow({"2. " + program + ": pass at k=0: " + bench::withUnit(k0 * 1e3, 3, "ms"),
                    "bare SDL pass: " + bench::withUnit(bare * 1e3, 3, "ms"),
                    bare > 0.0 ? k0 / bare : 0.0, LOOP_BENCH_K0_TARGET});
#ifdef LOOP_BENCH_PASS_FLOOR
  const double floor = results.medianSeconds("pass_floor");
  bench::reportRow({"2. " + program + ": pass at k=0: " + bench::withUnit(k0 * 1e3, 3, "ms"),
                    "pass floor (one shared put): " + bench::withUnit(floor * 1e3, 3, "ms"),
                    floor > 0.0 ? k0 / floor : 0.0, "<= 1.15"});
#endif
  const double k10000 = results.medianSeconds("viewer_pass_k10000");
  bench::reportRow({"3. " + program + ": pass at k=10,000: " + bench::withUnit(k10000 * 1e3, 3, "ms"),
                    "10,000 us", k10000 / 10e-3, "0.95 to 1.05"});
  const double k1000000 = results.medianSeconds("viewer_pass_k1000000");
  bench::reportRow({"3. " + program + ": pass at k=1,000,000: " + bench::withUnit(k1000000 * 1e3, 3, "ms"),
                    "1,000,000 us", k1000000 / 1.0, "0.95 to 1.05"});
}

}  // namespace

int main(int argc, char** argv) {
  // Interleaved repetitions spread the machine's changing load over every benchmark
  // alike; later arguments may still override it.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments{argv[0], interleave.data()};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  registerAll();
  bench::MedianCollector results;
  benchmark::RunSpecifiedBenchmarks(&results);
  benchmark::Shutdown();
  reportRatios(results);
  return 0;
}
