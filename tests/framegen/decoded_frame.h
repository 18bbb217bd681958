#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace framegen::testing {

// A JPEG decoded to 8-bit RGB, rows top to bottom; empty when it does not decode.
struct DecodedFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // Channel c (0 red, 1 green, 2 blue) of pixel (x, y).
  std::uint8_t at(int x, int y, int c) const {
    return rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3U +
               static_cast<std::size_t>(c)];
  }
};

// Decodes `jpeg` as the viewer does (TurboJPEG, accurate DCT).
DecodedFrame decodeRgb(const std::vector<std::uint8_t>& jpeg);

// The committed file of frame holder Image<frame> (1 to 24).
std::string framePath(int frame);

}  // namespace framegen::testing
