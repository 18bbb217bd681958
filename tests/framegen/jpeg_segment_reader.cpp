/*
 * Splits a JPEG held in memory into its length-prefixed segments up to the first SOS, then
 * searches the data after it for markers, which has no length field to step by. Structural
 * problems before the scan end the walk with an error, and segments read until then stay in the
 * layout.
 */
#include "jpeg_segment_reader.h"

#include <cstddef>
#include <fstream>
#include <iterator>

namespace framegen::testing {
namespace {

constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kEoi = 0xD9;

// Collects markers inside the entropy-coded data, skipping stuffed zero bytes.
void scanEntropyData(const std::vector<std::uint8_t>& bytes, std::size_t from, JpegLayout& layout) {
  for (std::size_t i = from; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != 0xFF) continue;
    const std::uint8_t next = bytes[i + 1];
    // A run of FF bytes moves on by one, so the last FF is tried as the marker's prefix: FF FF D9
    // still ends the scan.
    if (next == 0x00 || next == 0xFF) continue;
    if (next == kEoi) {
      // Bytes after the end marker leave this false.
      layout.endsWithEoi = i + 2 == bytes.size();
      return;
    }
    layout.scanMarkers.push_back(next);
    ++i;
  }
}

}  // namespace

JpegLayout readJpegLayout(const std::vector<std::uint8_t>& bytes) {
  JpegLayout layout;
  layout.startsWithSoi = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
  if (!layout.startsWithSoi) {
    layout.error = "missing SOI";
    return layout;
  }
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) {
      layout.error = "expected a marker at offset " + std::to_string(at);
      return layout;
    }
    const std::uint8_t marker = bytes[at + 1];
    const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    // The length counts its own two bytes, so less than 2 would underflow the payload size below.
    // With at = 2 and length = 16, the payload is bytes 6 to 19 and the next marker is at 20.
    if (length < 2 || at + 2 + length > bytes.size()) {
      layout.error = "segment overruns the file at offset " + std::to_string(at);
      return layout;
    }
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(at + 4);
    layout.segments.push_back({marker, std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(length - 2))});
    at += 2 + length;
    if (marker == kSos) {
      scanEntropyData(bytes, at, layout);
      return layout;
    }
  }
  layout.error = "no scan found";
  return layout;
}

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace framegen::testing
