/*
 * Reads a whole icon file into memory and decodes each picture its directory lists. readIco checks
 * the file header and walks the directory, and readPicture follows one entry to its bitmap, checks
 * the layout and merges colour rows and mask rows into ARGB pixels. Fields go through
 * littleEndian, which throws when one would run past the end of the file.
 */
#include "tests/packaging/ico_reader.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace packaging_tests {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Starts at the highest byte and shifts down to the first, so the bytes 20 01 (hex) read as
// 0x0120. The count may be 1 to 4, as the result holds 32 bits.
std::uint32_t littleEndian(const Bytes& bytes, std::size_t offset, int count) {
  if (offset + static_cast<std::size_t>(count) > bytes.size()) {
    throw std::runtime_error("icon file ends inside a field at " + std::to_string(offset));
  }
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
  }
  return value;
}

// Rows are padded to a multiple of 4 bytes. A row of 16 pixels at 1 bit needs 2 bytes but takes
// (16 + 31) / 32 * 4 = 4.
std::size_t rowBytes(int width, int bits) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// The value of pixel x in a packed row, the leftmost pixel in the high bits.
unsigned packedValue(const Bytes& bytes, std::size_t rowStart, int x, int bits) {
  const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
  const unsigned byte = bytes.at(rowStart + bit / 8);
  // At 4 bits, pixel 2 starts at bit 8 and gets shift 4, the high half of byte 1; pixel 3 starts
  // at bit 12 and gets shift 0, the low half. Depths of 1, 4 and 8 never let a pixel straddle two
  // bytes.
  const unsigned shift = 8U - static_cast<unsigned>(bits) - static_cast<unsigned>(bit % 8);
  return (byte >> shift) & ((1U << bits) - 1U);
}

IcoPicture readPicture(const Bytes& file, std::size_t entry) {
  IcoPicture picture;
  picture.directoryWidth = static_cast<int>(littleEndian(file, entry, 1));
  picture.directoryHeight = static_cast<int>(littleEndian(file, entry + 1, 1));
  picture.directoryColours = static_cast<int>(littleEndian(file, entry + 2, 1));
  const std::size_t size = littleEndian(file, entry + 8, 4);
  const std::size_t start = littleEndian(file, entry + 12, 4);
  if (start + size > file.size()) throw std::runtime_error("picture runs past the file's end");
  if (littleEndian(file, start, 4) != 40) throw std::runtime_error("not a 40-byte bitmap header");
  picture.width = static_cast<int>(littleEndian(file, start + 4, 4));
  const auto stackedHeight = static_cast<int>(littleEndian(file, start + 8, 4));
  // The header's height counts the colour rows and the mask rows together, so a picture 32 high is
  // stored as 64.
  picture.height = stackedHeight / 2;
  picture.bitsPerPixel = static_cast<int>(littleEndian(file, start + 14, 2));
  if (littleEndian(file, start + 16, 4) != 0) throw std::runtime_error("compressed bitmap");
  const int bits = picture.bitsPerPixel;
  if (bits != 1 && bits != 4 && bits != 8) throw std::runtime_error("not a palette bitmap");
  const std::uint32_t coloursUsed = littleEndian(file, start + 32, 4);
  // Zero colours used stands for a full palette, which is 16 entries at 4 bits.
  const std::size_t paletteSize = coloursUsed != 0 ? coloursUsed : (1U << bits);
  const std::size_t palette = start + 40;
  const auto rows = static_cast<std::size_t>(picture.height);
  const std::size_t colourStride = rowBytes(picture.width, bits);
  const std::size_t maskStride = rowBytes(picture.width, 1);
  const std::size_t colourRows = palette + 4 * paletteSize;
  const std::size_t maskRows = colourRows + colourStride * rows;
  const std::size_t end = maskRows + maskStride * rows;
  // For 32 by 32 at 4 bits this is 40 + 64 + 512 + 128 = 744 bytes: header, palette, colours and
  // mask.
  if (end != start + size) throw std::runtime_error("directory size does not match the bitmap");
  // Rows are stored from the bottom up.
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t colourRow = colourRows + colourStride * static_cast<std::size_t>(y);
      const std::size_t maskRow = maskRows + maskStride * static_cast<std::size_t>(y);
      const unsigned index = packedValue(file, colourRow, x, bits);
      // Possible when the header declares fewer colours than the depth can index.
      if (index >= paletteSize) throw std::runtime_error("pixel outside the palette");
      // Palette entries are blue, green, red, 0: read little-endian, that is 0x00RRGGBB.
      const std::uint32_t rgb = littleEndian(file, palette + std::size_t{4} * index, 3);
      const bool transparent = packedValue(file, maskRow, x, 1) == 1;
      // A set mask bit leaves the alpha byte 0 but keeps the palette colour beneath it.
      picture.pixels.push_back(transparent ? rgb : (0xFF000000U | rgb));
    }
  }
  return picture;
}

}  // namespace

std::vector<IcoPicture> readIco(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (littleEndian(file, 0, 2) != 0 || littleEndian(file, 2, 2) != 1) {
    throw std::runtime_error("not an icon file: " + path);
  }
  const std::size_t count = littleEndian(file, 4, 2);
  std::vector<IcoPicture> pictures;
  // Entries of 16 bytes follow the 6-byte header, so the third starts at 38.
  for (std::size_t i = 0; i < count; ++i) pictures.push_back(readPicture(file, 6 + 16 * i));
  return pictures;
}

}  // namespace packaging_tests
