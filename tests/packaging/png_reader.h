#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packaging_tests {

// A decoded PNG picture.
struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows from the top
};

// Decodes an 8-bit RGBA, non-interlaced PNG file with zlib, checking every chunk's CRC.
// Throws std::runtime_error, naming the fault, on anything else.
PngPicture readPng(const std::string& path);

}  // namespace packaging_tests
