// The viewer's peak resident memory after it has run a few seconds, against the memory
// that its 24 decoded frames need. Runs under the display in DISPLAY.
// Usage: peak_memory_bench VIEWER SECONDS LABEL [TARGET_MIB]
// Without a target the figure is shown beside the others, held to nothing.
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <thread>

#include "bench/bench_table.h"
#include "tests/support/child_process.h"

namespace {

constexpr double kMebibyte = 1024.0 * 1024.0;
// 24 frames of 1024 x 768 pixels, 4 bytes each.
constexpr double kFrameBytes = 24.0 * 1024.0 * 768.0 * 4.0;

// The peak resident set (VmHWM) of a running process, in bytes; 0 if unreadable.
long long peakResidentBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    long long kibibytes = 0;
    fields >> kibibytes;
    return kibibytes * 1024;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: peak_memory_bench VIEWER SECONDS LABEL [TARGET_MIB]\n";
    return 2;
  }
  try {
    const int seconds = std::stoi(argv[2]);
    const std::string label = argv[3];
    std::string target = "shown beside";
    if (argc > 4) {
      const double targetMebibytes = std::stod(argv[4]);
      target = "<= " + bench::withUnit(targetMebibytes * kMebibyte / kFrameBytes, 2, "") + "(" +
               bench::withUnit(targetMebibytes, 0, "MiB") + ")";
    }
    testkit::ChildProcess viewer(std::vector<std::string>{argv[1]});
    // Long enough for every frame to be decoded and the loop to have shown several.
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (!viewer.running()) throw std::runtime_error("the viewer ended early");
    const auto peak = static_cast<double>(peakResidentBytes(viewer.pid()));
    viewer.stop();
    if (peak <= 0.0) throw std::runtime_error("cannot read the viewer's VmHWM");
    bench::reportRow({"4. peak memory of the " + label + " (VmHWM) after " + std::to_string(seconds) +
                          " s: " + bench::withUnit(peak / kMebibyte, 1, "MiB"),
                      "24 decoded frames: " + bench::withUnit(kFrameBytes / kMebibyte, 1, "MiB"),
                      peak / kFrameBytes, target});
  } catch (const std::exception& error) {
    std::cerr << "peak_memory_bench: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
