// Drives the backend it is built on directly with the viewer's real window layout and prints every
// event procedure call on its own line, so that the end-to-end tests can check the
// backend before the viewer program exists.
//
// Usage: backend_probe [--pass-ms N | --count K] [--announce-passes] [picture.jpg ...]
// The space bar shows the next picture. Timings go to stderr at the end.
// With --count, each pass is a busy count of K iterations on the runtime's own pacer, as
// the viewer's passes are, and the probe prints "Count <t>" as a count starts and
// "Pump <t>" as the pump after it starts, t in microseconds of the monotonic clock,
// which every process on the machine shares.

#include <memory>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/jpeg_codec.h"
#include "tests/support/probe_layout.h"
#include "viewer/runtime/program_end.h"
#include "viewer/runtime/platform.h"

namespace {

using Clock = std::chrono::steady_clock;
using viewer::runtime::PictureRef;

struct Options {
  int passMilliseconds = 10;     // busy-waited between pumps, like a long count
  long long count = -1;          // or, from 0 up, counted on the runtime's pacer
  bool announcePasses = false;   // print "Pass" as each busy wait starts
  std::vector<std::string> pictures;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pass-ms") == 0 && i + 1 < argc) {
      options.passMilliseconds = std::stoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
      options.count = std::stoll(argv[++i]);
    } else if (std::strcmp(argv[i], "--announce-passes") == 0) {
      options.announcePasses = true;
    } else {
      options.pictures.emplace_back(argv[i]);
    }
  }
  return options;
}

void printLine(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

class PrintingProcedures final : public viewer::runtime::EventProcedures {
 public:
  PrintingProcedures(viewer::runtime::WindowRuntime& runtime, std::vector<PictureRef> pictures)
      : runtime_(runtime), pictures_(std::move(pictures)) {}

  void Picture1_KeyPress(std::int16_t& KeyAscii) override {
    printLine("KeyPress " + std::to_string(KeyAscii));
    if (KeyAscii == ' ' && !pictures_.empty()) {
      shown_ = (shown_ + 1) % pictures_.size();
      runtime_.setPicture(pictures_[shown_]);
    }
  }
  void Picture1_Click() override { printLine("Click"); }
  void Picture1_DblClick() override { printLine("DblClick"); }
  void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                          float& Y) override {
    char line[96];
    std::snprintf(line, sizeof line, "MouseMove %d %d %g %g", Button, Shift,
                  static_cast<double>(X), static_cast<double>(Y));
    printLine(line);
  }

 private:
  viewer::runtime::WindowRuntime& runtime_;
  std::vector<PictureRef> pictures_;
  std::size_t shown_ = 0;
};

std::vector<PictureRef> loadPictures(const std::vector<std::string>& paths) {
  std::vector<PictureRef> pictures;
  pictures.reserve(paths.size());
  for (const std::string& path : paths) {
    pictures.push_back(std::make_shared<const viewer::runtime::Picture>(testkit::decodeJpegFile(path)));
  }
  return pictures;
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void reportPasses(std::vector<double> passes) {
  if (passes.empty()) return;
  std::sort(passes.begin(), passes.end());
  std::fprintf(stderr, "pump passes: %zu, median %.3f ms, max %.3f ms\n", passes.size(),
               passes[passes.size() / 2], passes.back());
}

void printStamped(const char* what) {
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      Clock::now().time_since_epoch());
  printLine(std::string(what) + " " + std::to_string(now.count()));
}

// The viewer's pass without its picture: a count whose watch may end the program, then
// the pump.
[[noreturn]] void countForever(viewer::runtime::WindowRuntime& runtime,
                               viewer::runtime::EventProcedures& procedures, long long count) {
  viewer::runtime::CountPacer& pacer = runtime.pacer();
  for (;;) {
    printStamped("Count");
    pacer.startCount();
    for (long long i = 0; i < count; ++i) pacer.iteration();
    printStamped("Pump");
    runtime.doEvents(procedures);
  }
}

[[noreturn]] void pumpForever(viewer::runtime::WindowRuntime& runtime,
                              viewer::runtime::EventProcedures& procedures,
                              const Options& options, std::vector<double>& passes) {
  if (options.count >= 0) countForever(runtime, procedures, options.count);
  for (;;) {
    const Clock::time_point start = Clock::now();
    runtime.doEvents(procedures);
    passes.push_back(millisecondsSince(start));
    if (options.announcePasses) printLine("Pass");
    const Clock::time_point busyUntil =
        Clock::now() + std::chrono::milliseconds(options.passMilliseconds);
    while (Clock::now() < busyUntil) {
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point started = Clock::now();
  std::vector<double> passes;
  try {
    const Options options = parseOptions(argc, argv);
    std::vector<PictureRef> pictures = loadPictures(options.pictures);
    const std::unique_ptr<viewer::runtime::WindowRuntime> backend =
        viewer::runtime::makeWindowRuntime();
    viewer::runtime::WindowRuntime& runtime = *backend;
    runtime.showWindow(testkit::probeLayout());
    if (!pictures.empty()) runtime.setPicture(pictures.front());
    PrintingProcedures procedures(runtime, pictures);
    runtime.doEvents(procedures);
    std::fprintf(stderr, "start-up: %.1f ms\n", millisecondsSince(started));
    printLine("Shown");
    pumpForever(runtime, procedures, options, passes);
  } catch (const viewer::runtime::ProgramEnd& end) {
    reportPasses(passes);
    return end.exitStatus;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "backend_probe: %s\n", error.what());
    return 1;
  }
}
