// Time from exec to frame 0 on screen, for the viewer, for feh showing the same 24
// files, for the viewer's SDL program and for the start-up floor (the least a program
// can do to show frame 0 in the same window), under the display in DISPLAY (a window
// manager must run there). Runs alternate between them, and the ratios are drawn from
// the medians of this one run.
// Usage: launch_bench VIEWER SDL_VIEWER STARTUP_FLOOR FRAMES_DIR RUNS
#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_table.h"
#include "tests/support/jpeg_codec.h"
#include "bench/screen_probe.h"
#include "tests/support/child_process.h"
#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/pixel_geometry.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::FramePlace;
using bench::ScreenProbe;

constexpr auto kShowTimeout = std::chrono::seconds(10);
constexpr int kPatchSize = 64;

// A program under test and where it shows frame 0 once it is up.
struct Contender {
  std::string name;
  std::vector<std::string> argv;
  std::function<std::vector<FramePlace>(ScreenProbe&, pid_t)> placesOfFrame;
  int tolerance = 0;  // per channel: another JPEG decoder may round differently
  bool viewer = false;  // ours: frame 1 follows frame 0 within milliseconds
};

// A small patch in the middle of `place`, checked first: a full look at every poll would
// load the display server that both programs need.
FramePlace middlePatch(const FramePlace& place) {
  FramePlace patch = place;
  patch.screen.width = std::min(kPatchSize, place.screen.width);
  patch.screen.height = std::min(kPatchSize, place.screen.height);
  const int dx = (place.screen.width - patch.screen.width) / 2;
  const int dy = (place.screen.height - patch.screen.height) / 2;
  patch.screen.left += dx;
  patch.screen.top += dy;
  patch.frameLeft += dx;
  patch.frameTop += dy;
  return patch;
}

// Seconds from just before the spawn until a screenshot shows one of `frames` in place.
std::optional<double> launchToFrame(const Contender& who,
                                    const std::vector<viewer::runtime::Picture>& frames,
                                    ScreenProbe& probe) {
  const Clock::time_point start = Clock::now();
  testkit::ChildProcess program(who.argv);
  std::optional<double> seconds;
  while (!seconds && Clock::now() - start < kShowTimeout && program.running()) {
    for (const FramePlace& place : who.placesOfFrame(probe, program.pid())) {
      for (const viewer::runtime::Picture& frame : frames) {
        if (seconds || !probe.shows(frame, middlePatch(place), who.tolerance)) continue;
        const Clock::time_point seen = Clock::now();
        if (probe.shows(frame, place, who.tolerance)) {
          seconds = std::chrono::duration<double>(seen - start).count();
        }
      }
    }
    if (!seconds) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!seconds) {
    for (const FramePlace& place : who.placesOfFrame(probe, program.pid())) {
      std::cerr << who.name << ": frame 0 not seen at " << place.screen.left << ","
                << place.screen.top << " size " << place.screen.width << "x"
                << place.screen.height << std::endl;
    }
  }
  program.stop();
  // The next run must not find this one's window, or its pixels, still on screen.
  const Clock::time_point stopped = Clock::now();
  while (probe.anyWindow() && Clock::now() - stopped < kShowTimeout) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return seconds;
}

std::vector<Contender> contenders(const std::string& viewerPath, const std::string& sdlViewerPath,
                                  const std::string& floorPath, const std::string& framesDir,
                                  int frameWidth, int frameHeight) {
  // The viewer's visible drawing area shows the frame's top-left part.
  const auto inDrawingArea = [](ScreenProbe&, pid_t) {
    const bench::ScreenRect drawing =
        viewer::runtime::pixelGeometry(viewer::dulvoKidneyLayout()).visibleDrawingArea();
    return std::vector<FramePlace>{{drawing, 0, 0}};
  };
  Contender viewer{"viewer", {viewerPath}, inDrawingArea, 0, true};
  Contender sdlViewer{"SDL viewer", {sdlViewerPath}, inDrawingArea, 0, true};
  // Same decoder, same place: only frame 0, and exactly.
  Contender floor{"start-up floor", {floorPath, framesDir + "/Image1.jpg"}, inDrawingArea, 0};
  // feh keeps the file order given, so Image1 comes first. It draws the picture
  // unscaled, from its window's top-left corner, or centred when the window manager has
  // made the window smaller than the picture before the first drawing. Its decoder lands
  // up to about 30 off ours on sharp edges, far less than any two frames differ.
  Contender feh{"feh", {"/usr/bin/feh"},
                [frameWidth, frameHeight](ScreenProbe& probe, pid_t pid) {
                  std::vector<FramePlace> places;
                  const auto window = probe.windowOf(pid);
                  if (!window) return places;
                  places.push_back({*window, 0, 0});
                  const int left = std::max(0, (frameWidth - window->width) / 2);
                  const int top = std::max(0, (frameHeight - window->height) / 2);
                  if (left > 0 || top > 0) places.push_back({*window, left, top});
                  return places;
                },
                48};
  for (int number = 1; number <= 24; ++number) {
    feh.argv.push_back(framesDir + "/Image" + std::to_string(number) + ".jpg");
  }
  return {viewer, feh, sdlViewer, floor};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: launch_bench VIEWER SDL_VIEWER STARTUP_FLOOR FRAMES_DIR RUNS\n";
    return 2;
  }
  try {
    const std::string framesDir = argv[4];
    const int runs = std::stoi(argv[5]);
    // The viewer shows frame 0 only while its frames load, a matter of milliseconds, and
    // frame 1 right after: the first of the two on screen ends the launch.
    const std::vector<viewer::runtime::Picture> firstFrames = {
        testkit::decodeJpegFile(framesDir + "/Image1.jpg"),
        testkit::decodeJpegFile(framesDir + "/Image2.jpg")};
    const viewer::runtime::Picture& frame = firstFrames.front();
    ScreenProbe probe;
    const std::vector<Contender> all =
        contenders(argv[1], argv[2], argv[3], framesDir, frame.width, frame.height);
    std::vector<std::vector<double>> seconds(all.size());
    // One untimed run each first, so that neither pays alone for a cold file cache.
    for (int run = -1; run < runs; ++run) {
      for (std::size_t who = 0; who < all.size(); ++who) {
        const auto measured =
            launchToFrame(all[who], all[who].viewer ? firstFrames : std::vector{frame}, probe);
        std::cout << all[who].name << (run < 0 ? " (warm-up)" : "") << ": "
                  << (measured ? bench::withUnit(*measured * 1e3, 1, "ms")
                               : std::string("frame 0 not seen in time"))
                  << std::endl;
        if (run >= 0 && measured) seconds[who].push_back(*measured);
      }
    }
    for (std::size_t who = 0; who < all.size(); ++who) {
      if (seconds[who].empty()) throw std::runtime_error(all[who].name + " never showed frame 0");
    }
    const double feh = bench::median(seconds[1]);
    const std::string fehFigure = "feh, same 24 files (median of " +
                                  std::to_string(seconds[1].size()) +
                                  "): " + bench::withUnit(feh * 1e3, 1, "ms");
    const auto row = [&](std::size_t who, const std::string& target) {
      const double ours = bench::median(seconds[who]);
      bench::reportRow({"1. " + all[who].name + ": exec to frame 0 (median of " +
                            std::to_string(seconds[who].size()) +
                            "): " + bench::withUnit(ours * 1e3, 1, "ms"),
                        fehFigure, ours / feh, target});
    };
    row(0, "<= 1.00 (aim 0.50)");
    row(2, "shown beside");
    const double floor = bench::median(seconds[3]);
    bench::reportRow({"1. viewer: exec to frame 0: " +
                          bench::withUnit(bench::median(seconds[0]) * 1e3, 1, "ms"),
                      "start-up floor (median of " + std::to_string(seconds[3].size()) +
                          "): " + bench::withUnit(floor * 1e3, 1, "ms"),
                      bench::median(seconds[0]) / floor, "<= 1.15"});
  } catch (const std::exception& error) {
    std::cerr << "launch_bench: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
