// Time from an end request to the viewer's exit at the start pace, where a pass lasts a
// second, for SIGTERM and for a close request (WM_DELETE_WINDOW, as the close box
// sends), under the display in DISPLAY (a window manager must run there). Requests land
// at spread-out moments of the pass; the ratio is the median against the pass itself.
// Usage: end_request_bench VIEWER [RUNS]
#include <csignal>

#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_table.h"
#include "bench/screen_probe.h"
#include "tests/support/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr double kStartPassMilliseconds = 1000.0;  // k = 1,000,000 one-microsecond steps
constexpr auto kTimeout = std::chrono::seconds(10);

struct Route {
  std::string name;
  std::function<bool(bench::ScreenProbe&, pid_t)> request;
};

// Milliseconds from the request to the program's end, or nothing if it did not end.
std::optional<double> timeToEnd(const std::string& viewer, const Route& route,
                                bench::ScreenProbe& probe, milliseconds intoThePass) {
  testkit::ChildProcess program(std::vector<std::string>{viewer});
  const Clock::time_point started = Clock::now();
  while (!probe.windowOf(program.pid()) && Clock::now() - started < kTimeout) {
    std::this_thread::sleep_for(milliseconds(5));
  }
  // Loading takes milliseconds; then each pass lasts a second.
  std::this_thread::sleep_for(milliseconds(1000) + intoThePass);
  const Clock::time_point requested = Clock::now();
  if (!route.request(probe, program.pid())) return std::nullopt;
  while (program.running()) {
    if (Clock::now() - requested > kTimeout) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - requested).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: end_request_bench VIEWER RUNS LABEL\n";
    return 2;
  }
  try {
    const int runs = std::stoi(argv[2]);
    const std::string label = argv[3];
    bench::ScreenProbe probe;
    const std::vector<Route> routes{
        {"SIGTERM", [](bench::ScreenProbe&, pid_t pid) { return kill(pid, SIGTERM) == 0; }},
        {"close request",
         [](bench::ScreenProbe& screen, pid_t pid) { return screen.requestClose(pid); }},
    };
    for (const Route& route : routes) {
      std::vector<double> times;
      for (int run = 0; run < runs; ++run) {
        const milliseconds intoThePass((run * 997 / runs) % 1000);
        if (const std::optional<double> ms = timeToEnd(argv[1], route, probe, intoThePass)) {
          times.push_back(*ms);
        }
      }
      if (times.size() != static_cast<std::size_t>(runs)) {
        std::cerr << route.name << ": the viewer did not end after every request\n";
        return 1;
      }
      const double median = bench::median(times);
      bench::reportRow({"6. " + label + " ends after " + route.name + " at the start pace: " +
                            bench::withUnit(median, 1, "ms"),
                        "one pass at the start pace: " +
                            bench::withUnit(kStartPassMilliseconds, 0, "ms"),
                        median / kStartPassMilliseconds, "<= 0.05 (50 ms)"});
    }
  } catch (const std::exception& error) {
    std::cerr << "end_request_bench: " << error.what() << "\n";
    return 1;
  }
}
