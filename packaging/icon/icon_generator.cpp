// Writes the program's icon files into a folder:
//   dulvokidney.ico        32 x 32 in two colours, 32 x 32 and 16 x 16 in sixteen colours
//   dulvokidney-<N>.png    N x N for each size N given
//   dulvokidney.svg        the scalable picture
// Usage: dulvokidney_icon_generator OUTPUT_FOLDER PNG_SIZE...
#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "packaging/icon/ico_writer.h"
#include "packaging/icon/icon_picture.h"
#include "packaging/icon/png_writer.h"
#include "packaging/icon/svg_writer.h"

namespace {

// Both limits are inclusive, and the error text in pngSize repeats them, so change them together.
constexpr int kSmallestSize = 16;
constexpr int kLargestSize = 1024;

int pngSize(const std::string& text) {
  std::size_t used = 0;
  const int size = std::stoi(text, &used);
  // Comparing the used length rejects trailing text: "32px" parses as 32 but uses only two
  // characters. Text with no leading number, or one too large for int, already makes stoi throw.
  if (used != text.size() || size < kSmallestSize || size > kLargestSize) {
    throw std::invalid_argument("not an icon size from 16 to 1024: " + text);
  }
  return size;
}

void writeFile(const std::filesystem::path& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  // Closing before the check flushes buffered data, so a late write failure is reported as well as
  // a failed open.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeBytes(const std::filesystem::path& path, const packaging::icon::Bytes& bytes) {
  writeFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER PNG_SIZE...\n";
    // Wrong usage exits with 2, a failure during the work with 1. A folder without sizes is
    // accepted and yields just the ICO and SVG files.
    return 2;
  }
  try {
    namespace icon = packaging::icon;
    const std::filesystem::path folder(argv[1]);
    // Creates missing parents too, and accepts a folder that already exists.
    std::filesystem::create_directories(folder);
    writeBytes(folder / "dulvokidney.ico",
               icon::writeIco({{icon::drawIcon(32), 1},
                               {icon::drawIcon(32), 4},
                               {icon::drawIcon(16), 4}}));
    for (int arg = 2; arg < argc; ++arg) {
      // Sizes are checked one at a time, so a bad one ends the run with the ICO and earlier PNG
      // files already written, but no SVG.
      const int size = pngSize(argv[arg]);
      writeBytes(folder / ("dulvokidney-" + std::to_string(size) + ".png"),
                 icon::writePng(icon::drawIcon(size)));
    }
    const std::string svg = icon::writeSvg();
    writeFile(folder / "dulvokidney.svg", svg.data(), svg.size());
  } catch (const std::exception& error) {
    std::cerr << argv[0] << ": " << error.what() << '\n';
    return 1;
  }
}
