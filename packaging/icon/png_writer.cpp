/*
 * Builds a whole PNG file in memory: the picture becomes scanlines, these are wrapped in a zlib
 * stream, and that stream fills the single IDAT chunk between IHDR and IEND. Two checksums are
 * kept apart: an Adler-32 over the raw scanlines closes the zlib stream, and a CRC-32 closes each
 * chunk. Numbers are big-endian, except the two length fields of a stored block, which deflate
 * wants little-endian.
 */
#include "packaging/icon/png_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "packaging/icon/palette.h"

namespace packaging::icon {

namespace {

// A stored block gives its length in 16 bits, so no block can carry more.
constexpr std::size_t kStoredBlockLimit = 65535;

std::uint32_t crc32Of(const std::uint8_t* data, std::size_t length) {
  // Built on the first call and reused by later ones; entry n is the CRC remainder of the single
  // byte n, lowest bit first.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFFU] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

std::uint32_t adler32Of(const Bytes& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  // Reducing after each byte keeps both sums below 65521, so each fits its 16-bit half. The single
  // byte 0 gives a = 1 and b = 1, hence 0x00010001.
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  return (b << 16) | a;
}

// The chunk's CRC covers its type and data, not its length.
void appendChunk(Bytes& file, std::string_view type, const Bytes& data) {
  appendBigEndian(file, static_cast<std::uint32_t>(data.size()), 4);
  // An offset and not a pointer, because the inserts below may move the buffer.
  const std::size_t typeStart = file.size();
  file.insert(file.end(), type.begin(), type.end());
  file.insert(file.end(), data.begin(), data.end());
  appendBigEndian(file, crc32Of(file.data() + typeStart, file.size() - typeStart), 4);
}

// Each row starts with filter type 0 (none), then four bytes a pixel.
Bytes scanlinesOf(const IconPicture& picture) {
  Bytes raw;
  for (int y = 0; y < picture.size; ++y) {
    raw.push_back(0);
    for (int x = 0; x < picture.size; ++x) {
      const Part part = picture.at(x, y);
      const Rgb colour = kSixteenColours[sixteenColourIndex(part)];
      const bool opaque = part != Part::kTransparent;
      raw.insert(raw.end(), {opaque ? colour.red : std::uint8_t{0},
                             opaque ? colour.green : std::uint8_t{0},
                             opaque ? colour.blue : std::uint8_t{0},
                             opaque ? std::uint8_t{0xFF} : std::uint8_t{0}});
    }
  }
  return raw;
}

Bytes zlibStored(const Bytes& raw) {
  Bytes stream{0x78, 0x01};  // deflate, 32 KiB window, no preset dictionary
  std::size_t offset = 0;
  // Runs at least once, so even empty data gets its final block. A 128-pixel icon has 128 * 513 =
  // 65664 bytes: a block of 65535 with flag 0, then one of 129 with flag 1.
  do {
    const std::size_t length = std::min(kStoredBlockLimit, raw.size() - offset);
    const bool last = offset + length == raw.size();
    stream.push_back(last ? 1 : 0);  // stored block, final flag in bit 0
    appendLittleEndian(stream, static_cast<std::uint32_t>(length), 2);
    // Deflate requires the length's one's complement here as a check.
    appendLittleEndian(stream, static_cast<std::uint32_t>(~length & 0xFFFFU), 2);
    const auto begin = raw.begin() + static_cast<std::ptrdiff_t>(offset);
    stream.insert(stream.end(), begin, begin + static_cast<std::ptrdiff_t>(length));
    offset += length;
  } while (offset < raw.size());
  appendBigEndian(stream, adler32Of(raw), 4);
  return stream;
}

}  // namespace

Bytes writePng(const IconPicture& picture) {
  Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  appendBigEndian(header, static_cast<std::uint32_t>(picture.size), 4);
  appendBigEndian(header, static_cast<std::uint32_t>(picture.size), 4);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, not interlaced
  appendChunk(file, "IHDR", header);
  appendChunk(file, "IDAT", zlibStored(scanlinesOf(picture)));
  appendChunk(file, "IEND", {});
  return file;
}

}  // namespace packaging::icon
