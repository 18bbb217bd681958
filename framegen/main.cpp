// Renders the turning cam mechanism as 24 stereo JPEG frames (Image1.jpg .. Image24.jpg).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "frame_jpeg_encoder.h"
#include "frame_renderer.h"
#include "frame_scene.h"
#include "reference_frame_sizes.h"

namespace {

// Command-line choices.
struct Options {
  std::filesystem::path outDir = "frames";  // where Image<N>.jpg files go
  std::string contactSheet;                 // optional preview grid path
  int firstFrame = 1;                       // first frame to render
  int lastFrame = framegen::kFrameCount;    // last frame to render
  int threads = 2;                          // worker threads
};

// Replaces any existing file at the path. Binary mode keeps newline bytes inside the JPEG from
// being translated on Windows.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also lands here, since it leaves the stream in a failed state and the write then
  // does nothing.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Reads option and value pairs from left to right, so a repeated option takes its last value.
// std::stoi throws on text that is not a number, and main reports that like any other error.
Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last without its value matches no branch below and ends in the usage error.
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      options.outDir = argv[++i];
    } else if (arg == "--contact-sheet" && hasValue) {
      options.contactSheet = argv[++i];
    } else if (arg == "--frame" && hasValue) {
      // Setting both ends to N makes the loop in main run once.
      options.firstFrame = options.lastFrame = std::stoi(argv[++i]);
    } else if (arg == "--threads" && hasValue) {
      options.threads = std::stoi(argv[++i]);
    } else {
      throw std::runtime_error("usage: framegen [--out DIR] [--frame N] [--threads N] [--contact-sheet FILE.jpg]");
    }
  }
  return options;
}

}  // namespace

// Renders, encodes and writes one frame at a time, so frames finished before an error stay on
// disk. Any standard exception becomes a message on stderr and exit code 1.
int main(int argc, char** argv) {
  try {
    const Options options = parseOptions(argc, argv);
    framegen::RenderSettings settings;
    settings.threads = options.threads;
    const framegen::FrameRenderer renderer(settings);
    // Creates missing parent folders too; a folder that already exists is not an error.
    std::filesystem::create_directories(options.outDir);
    std::vector<framegen::RgbImage> rendered;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = options.firstFrame; frame <= options.lastFrame; ++frame) {
      const auto frameStart = std::chrono::steady_clock::now();
      framegen::RgbImage image = renderer.renderFrame(frame);
      const std::vector<std::uint8_t> jpeg = framegen::encodeFrameJpeg(image);
      const auto path = options.outDir / ("Image" + std::to_string(frame) + ".jpg");
      writeFile(path, jpeg);
      // The time covers rendering, encoding and writing the file.
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - frameStart;
      // Frames count from 1 and the table from 0; the size is only printed for comparison.
      const int reference = framegen::kReferenceFrameBytes[static_cast<std::size_t>(frame - 1)];
      std::printf("frame %2d/%d  %s  %zu bytes (reference %d)  %.2f s\n", frame, options.lastFrame,
                  path.string().c_str(), jpeg.size(), reference, took.count());
      // Flushing shows progress after each frame even when the output is piped and buffered.
      std::fflush(stdout);
      // Full images are kept in memory only when a contact sheet will need them.
      if (!options.contactSheet.empty()) rendered.push_back(std::move(image));
    }
    if (!options.contactSheet.empty()) {
      // The 6 and 4 multiply to 24, the number of frames in a full turn.
      writeFile(options.contactSheet, framegen::encodePreviewJpeg(framegen::makeContactSheet(rendered, 6, 4), 90));
    }
    const std::chrono::duration<double> total = std::chrono::steady_clock::now() - start;
    std::printf("done in %.1f s\n", total.count());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "framegen: %s\n", error.what());
    return 1;
  }
}
