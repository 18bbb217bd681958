#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace framegen {

// 8-bit interleaved RGB picture, rows top to bottom.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 3 bytes

  // Black picture of the given size.
  static RgbImage black(int w, int h) {
    return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3U, 0)};
  }

  // Offset of the red byte of pixel (x, y).
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3U;
  }
};

}  // namespace framegen
