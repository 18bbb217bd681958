#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packaging_tests {

// One picture of an icon file, decoded from its bitmap into colours and transparency.
struct IcoPicture {
  int width = 0;           // from the bitmap header
  int height = 0;          // of the picture, not of the bitmap and mask together
  int bitsPerPixel = 0;    // from the bitmap header
  int directoryWidth = 0;  // what the file's directory says
  int directoryHeight = 0;
  int directoryColours = 0;           // the directory's palette size, 0 for "256 or more"
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows from the top; AA is 0 or 0xFF
};

// Decodes every picture of an icon file holding palette bitmaps of 1, 4 or 8 bits a
// pixel with AND masks. Throws std::runtime_error, naming the fault, on anything else.
std::vector<IcoPicture> readIco(const std::string& path);

}  // namespace packaging_tests
