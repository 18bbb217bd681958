/*
 * Serialises icon pictures into one ICO file: a directory, one entry per image, then the bitmaps
 * in the same order. Every bitmap is built before the directory is written, because each entry
 * needs its bitmap's size and its offset from the start of the file. Multi-byte fields are
 * little-endian.
 */
#include "packaging/icon/ico_writer.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "packaging/icon/palette.h"

namespace packaging::icon {

namespace {

constexpr std::uint32_t kDirectorySize = 6;
constexpr std::uint32_t kEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Bitmap rows are padded to whole 32-bit words.
std::uint32_t rowBytes(int width, int bitsPerPixel) {
  // Rounds up to whole words: 16 pixels take 4 bytes at 1 bit and 8 bytes at 4 bits.
  return (static_cast<std::uint32_t>(width * bitsPerPixel) + 31U) / 32U * 4U;
}

std::uint8_t colourIndex(Part part, int bitsPerPixel) {
  return bitsPerPixel == 1 ? twoColourIndex(part) : sixteenColourIndex(part);
}

// Packs one row of palette indices or mask bits, the leftmost pixel in the high bits.
void appendPackedRow(Bytes& bytes, const IconPicture& picture, int y, int bitsPerPixel,
                     bool mask) {
  // Starts zeroed because pixels are ORed in and the padding must stay zero.
  Bytes row(rowBytes(picture.size, bitsPerPixel), 0);
  const int perByte = 8 / bitsPerPixel;
  for (int x = 0; x < picture.size; ++x) {
    const Part part = picture.at(x, y);
    const unsigned value = mask ? (part == Part::kTransparent ? 1U : 0U)
                                : colourIndex(part, bitsPerPixel);
    // At 4 bits, pixel 0 shifts by 4 and pixel 1 by 0; at 1 bit, pixel 0 shifts by 7.
    const int shift = 8 - bitsPerPixel * (x % perByte + 1);
    row[static_cast<std::size_t>(x / perByte)] |= static_cast<std::uint8_t>(value << shift);
  }
  bytes.insert(bytes.end(), row.begin(), row.end());
}

Bytes bitmapOf(const IcoImage& image) {
  const IconPicture& picture = image.picture;
  const int bits = image.bitsPerPixel;
  const auto side = static_cast<std::uint32_t>(picture.size);
  // A 32-pixel picture at 4 bits needs 16 * 32 = 512 colour bytes, and its mask 4 * 32 = 128.
  const std::uint32_t pixelBytes = rowBytes(picture.size, bits) * side;
  const std::uint32_t maskBytes = rowBytes(picture.size, 1) * side;
  Bytes bytes;
  appendLittleEndian(bytes, kInfoHeaderSize, 4);
  appendLittleEndian(bytes, side, 4);
  // The height counts the colour bitmap and the mask stacked on each other.
  appendLittleEndian(bytes, side * 2U, 4);
  appendLittleEndian(bytes, 1, 2);  // planes
  appendLittleEndian(bytes, static_cast<std::uint32_t>(bits), 2);
  appendLittleEndian(bytes, 0, 4);  // no compression
  appendLittleEndian(bytes, pixelBytes + maskBytes, 4);
  appendLittleEndian(bytes, 0, 16);  // resolution, colours used and important: defaults
  const auto putColour = [&bytes](const Rgb& colour) {
    // Palette entries are stored blue first, with a zero fourth byte.
    bytes.insert(bytes.end(), {colour.blue, colour.green, colour.red, 0});
  };
  if (bits == 1) {
    for (const Rgb& colour : kTwoColours) putColour(colour);
  } else {
    for (const Rgb& colour : kSixteenColours) putColour(colour);
  }
  // Bitmaps store their rows from the bottom up.
  for (int y = picture.size - 1; y >= 0; --y) appendPackedRow(bytes, picture, y, bits, false);
  // The mask follows the colour rows and is 1 bit deep at either colour depth; a set bit marks a
  // transparent pixel.
  for (int y = picture.size - 1; y >= 0; --y) appendPackedRow(bytes, picture, y, 1, true);
  return bytes;
}

}  // namespace

Bytes writeIco(const std::vector<IcoImage>& images) {
  std::vector<Bytes> bitmaps;
  for (const IcoImage& image : images) {
    // Checked before packing, which divides by the depth and has palettes for these two only.
    if (image.bitsPerPixel != 1 && image.bitsPerPixel != 4) {
      throw std::invalid_argument("icon images are stored at 1 or 4 bits a pixel");
    }
    bitmaps.push_back(bitmapOf(image));
  }
  const auto count = static_cast<std::uint32_t>(images.size());
  Bytes file;
  appendLittleEndian(file, 0, 2);  // reserved
  appendLittleEndian(file, 1, 2);  // type: icon
  appendLittleEndian(file, count, 2);
  // Bitmap data starts after all the entries: with three images, at 6 + 3 * 16 = 54.
  std::uint32_t offset = kDirectorySize + kEntrySize * count;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto side = static_cast<std::uint32_t>(images[i].picture.size);
    const auto bits = static_cast<std::uint32_t>(images[i].bitsPerPixel);
    const auto size = static_cast<std::uint32_t>(bitmaps[i].size());
    // One byte holds sides up to 255; 256 is stored as 0, which the format reads as 256. Larger
    // sides do not fit.
    appendLittleEndian(file, side, 1);
    appendLittleEndian(file, side, 1);
    appendLittleEndian(file, 1U << bits, 1);  // palette colours
    appendLittleEndian(file, 0, 1);           // reserved
    appendLittleEndian(file, 1, 2);           // planes
    appendLittleEndian(file, bits, 2);
    appendLittleEndian(file, size, 4);
    appendLittleEndian(file, offset, 4);
    offset += size;
  }
  // Must keep the order of the entries, whose offsets were summed that way.
  for (const Bytes& bitmap : bitmaps) file.insert(file.end(), bitmap.begin(), bitmap.end());
  return file;
}

}  // namespace packaging::icon
