// The viewer's peak resident memory after it has run a few seconds, against the memory
// that its 24 decoded frames need. Runs under the display in DISPLAY.
// Usage: peak_memory_bench VIEWER [SECONDS]
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/bench_table.h"
#include "bench/spawned_program.h"

namespace {

constexpr double kMebibyte = 1024.0 * 1024.0;
// 24 frames of 1024 x 768 pixels, 4 bytes each.
constexpr double kFrameBytes = 24.0 * 1024.0 * 768.0 * 4.0;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: peak_memory_bench VIEWER [SECONDS]\n";
    return 2;
  }
  try {
    const int seconds = argc > 2 ? std::stoi(argv[2]) : 4;
    bench::SpawnedProgram viewer({argv[1]});
    // Long enough for every frame to be decoded and the loop to have shown several.
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (!viewer.running()) throw std::runtime_error("the viewer ended early");
    const auto peak = static_cast<double>(bench::peakResidentBytes(viewer.pid()));
    viewer.stop();
    if (peak <= 0.0) throw std::runtime_error("cannot read the viewer's VmHWM");
    bench::reportRow({"4. peak memory (VmHWM) after " + std::to_string(seconds) +
                          " s: " + bench::withUnit(peak / kMebibyte, 1, "MiB"),
                      "24 decoded frames: " + bench::withUnit(kFrameBytes / kMebibyte, 1, "MiB"),
                      peak / kFrameBytes, "<= 1.18 (85 MiB)"});
  } catch (const std::exception& error) {
    std::cerr << "peak_memory_bench: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
