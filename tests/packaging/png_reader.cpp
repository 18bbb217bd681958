/*
 * Decodes a PNG in three stages: readPng walks the chunks and gathers the compressed image data,
 * zlib inflates it into filtered rows, and unfilter rebuilds the real bytes. Only then are the
 * RGBA bytes repacked as ARGB pixels. The picture's size from the header chunk fixes how many
 * bytes the later stages must produce, and any mismatch throws.
 */
#include "tests/packaging/png_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace packaging_tests {

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kBytesPerPixel = 4;

std::uint32_t bigEndian(const Bytes& bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) throw std::runtime_error("PNG file ends inside a chunk");
  return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
         (std::uint32_t{bytes[offset + 2]} << 8) | bytes[offset + 3];
}

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c. With 100,
// 50 and 60 the estimate is 90, so a wins at distance 10. Ties go to a, then b; another order
// would decode wrongly.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes the per-row filters in place; `rows` holds each row's filter byte and data.
Bytes unfilter(const Bytes& rows, int width, int height) {
  const std::size_t stride = static_cast<std::size_t>(width) * kBytesPerPixel;
  if (rows.size() != (stride + 1) * static_cast<std::size_t>(height)) {
    throw std::runtime_error("image data is not height rows of width pixels");
  }
  Bytes out(stride * static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const std::uint8_t filter = rows[y * (stride + 1)];
    for (std::size_t i = 0; i < stride; ++i) {
      const int raw = rows[y * (stride + 1) + 1 + i];
      // Neighbours come from out, not rows, because the filters predict from rebuilt bytes. Rows
      // and bytes must therefore be handled in order. Those beyond the left or top edge count as
      // 0.
      const int a = i >= kBytesPerPixel ? out[y * stride + i - kBytesPerPixel] : 0;
      const int b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const int c = y > 0 && i >= kBytesPerPixel ? out[(y - 1) * stride + i - kBytesPerPixel] : 0;
      int predictor = 0;
      switch (filter) {
        case 0: break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        // The sum is taken as int, so 255 + 255 does not wrap before it is halved.
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = paeth(a, b, c); break;
        default: throw std::runtime_error("unknown row filter " + std::to_string(filter));
      }
      // The addition wraps at 256: 200 + 100 gives 44.
      out[y * stride + i] = static_cast<std::uint8_t>((raw + predictor) & 0xFF);
    }
  }
  return out;
}

}  // namespace

PngPicture readPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(signature.begin(), signature.end(), file.begin())) {
    throw std::runtime_error("no PNG signature: " + path);
  }
  PngPicture picture;
  Bytes compressed;
  bool ended = false;
  for (std::size_t at = 8; !ended;) {
    const std::uint32_t length = bigEndian(file, at);
    const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::size_t data = at + 8;
    // This read also throws when length points past the end of the file, before the checksum or
    // the copy below touches the data.
    const std::uint32_t storedCrc = bigEndian(file, data + length);
    // The CRC covers the type and the data but not the length field, hence length + 4 bytes from
    // the type on.
    if (crc32(0, file.data() + at + 4, length + 4) != storedCrc) {
      throw std::runtime_error("bad CRC on chunk " + type);
    }
    if (type == "IHDR") {
      picture.width = static_cast<int>(bigEndian(file, data));
      picture.height = static_cast<int>(bigEndian(file, data + 4));
      if (file[data + 8] != 8 || file[data + 9] != 6 || file[data + 12] != 0) {
        throw std::runtime_error("not 8-bit RGBA without interlacing");
      }
    } else if (type == "IDAT") {
      // The image data may be split over several chunks that form a single zlib stream, so it is
      // joined before inflating.
      compressed.insert(compressed.end(), file.begin() + static_cast<std::ptrdiff_t>(data),
                        file.begin() + static_cast<std::ptrdiff_t>(data + length));
    }
    ended = type == "IEND";
    // Skips the data and its 4-byte CRC. Without an IEND chunk the walk goes on until a read past
    // the end throws.
    at = data + length + 4;
  }
  // The extra byte is the filter type that leads each row: 129 bytes for 32 pixels.
  const std::size_t stride = static_cast<std::size_t>(picture.width) * kBytesPerPixel + 1;
  Bytes rows(stride * static_cast<std::size_t>(picture.height));
  auto rowsSize = static_cast<uLongf>(rows.size());
  const int status = uncompress(rows.data(), &rowsSize, compressed.data(),
                                static_cast<uLong>(compressed.size()));
  // A stream that is too short still returns Z_OK, with rowsSize lowered to what was written, so
  // the size is compared as well.
  if (status != Z_OK || rowsSize != rows.size()) {
    throw std::runtime_error("image data does not inflate to the picture's size");
  }
  const Bytes rgba = unfilter(rows, picture.width, picture.height);
  for (std::size_t i = 0; i < rgba.size(); i += kBytesPerPixel) {
    picture.pixels.push_back((std::uint32_t{rgba[i + 3]} << 24) | (std::uint32_t{rgba[i]} << 16) |
                             (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2]);
  }
  return picture;
}

}  // namespace packaging_tests
