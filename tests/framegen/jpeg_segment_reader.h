#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace framegen::testing {

// One marker segment: the marker's second byte and the bytes after its length field.
struct JpegSegment {
  std::uint8_t marker;
  std::vector<std::uint8_t> payload;
};

// Layout of a baseline JPEG file as read marker by marker.
struct JpegLayout {
  bool startsWithSoi = false;           // file opens with FFD8
  bool endsWithEoi = false;             // file closes with FFD9
  std::vector<JpegSegment> segments;    // segments up to and including SOS, in file order
  std::vector<std::uint8_t> scanMarkers;  // markers met inside entropy-coded data (RSTn, ...)
  std::string error;                    // non-empty when the structure could not be followed
};

// Walks the file's marker segments; never throws, reports problems in `error`.
JpegLayout readJpegLayout(const std::vector<std::uint8_t>& bytes);

// Reads a whole file into memory; empty if it cannot be opened.
std::vector<std::uint8_t> readFileBytes(const std::string& path);

}  // namespace framegen::testing
