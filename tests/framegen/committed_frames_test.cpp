// Checks the committed frames' byte-level format and their decoded content.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "annex_k_tables.h"
#include "decoded_frame.h"
#include "frame_scene.h"
#include "jpeg_segment_reader.h"

namespace framegen::testing {
namespace {

constexpr std::uint8_t kApp0 = 0xE0;
constexpr std::uint8_t kDqt = 0xDB;
constexpr std::uint8_t kDht = 0xC4;
constexpr std::uint8_t kSof0 = 0xC0;
constexpr std::uint8_t kSos = 0xDA;

// Returns copies in the layout's order, so front() is the first such segment and size() tells
// whether a marker is repeated.
std::vector<JpegSegment> segmentsWith(const JpegLayout& layout, std::uint8_t marker) {
  std::vector<JpegSegment> found;
  for (const JpegSegment& s : layout.segments) {
    if (s.marker == marker) found.push_back(s);
  }
  return found;
}

void expectOnlyAllowedMarkers(const JpegLayout& layout) {
  for (const JpegSegment& s : layout.segments) {
    SCOPED_TRACE("marker FF" + std::to_string(s.marker));
    const bool isApp = s.marker >= 0xE0 && s.marker <= 0xEF;
    EXPECT_FALSE(isApp && s.marker != kApp0) << "only the JFIF application segment is allowed";
    EXPECT_NE(s.marker, 0xFE) << "comment segment present";
    EXPECT_NE(s.marker, 0xDD) << "restart interval defined";
    // C4, C8 and CC lie within the range of frame header codes but are not frame headers: Huffman
    // tables, a reserved code and arithmetic coding conditioning. Baseline C0 lies just below the
    // range.
    const bool isOtherFrame = s.marker >= 0xC1 && s.marker <= 0xCF && s.marker != kDht && s.marker != 0xC8 && s.marker != 0xCC;
    EXPECT_FALSE(isOtherFrame) << "not a baseline frame header";
  }
  EXPECT_TRUE(layout.scanMarkers.empty()) << "markers inside the scan (restarts)";
}

// A failed ASSERT leaves only this helper; the calling test goes on with its other checks.
void expectJfifHeader(const JpegLayout& layout) {
  ASSERT_FALSE(layout.segments.empty());
  const JpegSegment& app0 = layout.segments.front();
  ASSERT_EQ(app0.marker, kApp0) << "APP0 must follow SOI";
  const std::vector<std::uint8_t> expected = {'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 96, 0, 96, 0, 0};
  EXPECT_EQ(app0.payload, expected) << "JFIF 1.01, dots per inch, 96x96, no thumbnail";
  // Other data, such as a JFXX extension, can also travel in an APP0 segment, so the count is
  // checked besides the first one's content.
  EXPECT_EQ(segmentsWith(layout, kApp0).size(), 1U);
}

void expectQuantisationTables(const JpegLayout& layout) {
  std::map<int, std::vector<int>> tables;
  for (const JpegSegment& s : segmentsWith(layout, kDqt)) {
    // One DQT segment may hold several tables, each a byte of precision and id followed by 64
    // values. A payload of 130 bytes gives tables at 0 and 65.
    for (std::size_t at = 0; at + 65 <= s.payload.size(); at += 65) {
      EXPECT_EQ(s.payload[at] >> 4, 0) << "8-bit precision";
      tables[s.payload[at] & 0x0F] = std::vector<int>(s.payload.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                                       s.payload.begin() + static_cast<std::ptrdiff_t>(at + 65));
    }
  }
  ASSERT_EQ(tables.size(), 2U);
  // Quality 75 halves the base values in the IJG scaling, so 16 becomes 8. Both sides stay in
  // zig-zag order, the order in which the file stores them.
  const auto luma = scaledTableInZigZag(kLuminanceQuantisation, 75);
  const auto chroma = scaledTableInZigZag(kChrominanceQuantisation, 75);
  // Looking up an id that is missing from the map adds an empty table, so wrong ids show up as a
  // mismatch here.
  EXPECT_EQ(tables[0], std::vector<int>(luma.begin(), luma.end()));
  EXPECT_EQ(tables[1], std::vector<int>(chroma.begin(), chroma.end()));
}

// Each component takes three bytes: its id, its two sampling factors in one byte, and its
// quantisation table. The single header and exact payload fix the size and the halved colour
// resolution together.
void expectFrameHeader(const JpegLayout& layout) {
  const auto frames = segmentsWith(layout, kSof0);
  ASSERT_EQ(frames.size(), 1U);
  // Precision 8, 768 rows, 1024 columns, then Y 2x2 with table 0, Cb and Cr 1x1 with table 1.
  const std::vector<std::uint8_t> expected = {8, 0x03, 0x00, 0x04, 0x00, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
  EXPECT_EQ(frames.front().payload, expected);
}

void expectHuffmanTables(const JpegLayout& layout) {
  std::map<int, HuffmanTable> tables;
  for (const JpegSegment& s : segmentsWith(layout, kDht)) {
    std::size_t at = 0;
    // Tables may share a segment or come in separate ones; both end up in the same map. Each
    // starts with 17 bytes, the class and id and then 16 counts, and the counts' sum says how many
    // symbols follow. A table with 12 symbols takes 29 bytes, so the next starts at 29.
    while (at + 17 <= s.payload.size()) {
      HuffmanTable t{};
      int total = 0;
      for (std::size_t i = 0; i < 16; ++i) total += t.counts[i] = s.payload[at + 1 + i];
      const auto first = s.payload.begin() + static_cast<std::ptrdiff_t>(at + 17);
      t.symbols.assign(first, first + total);
      // The key keeps class and id in one byte: the high half is 0 for DC and 1 for AC, the low
      // half is the table number, so 0x10 is AC table 0.
      tables[s.payload[at]] = t;
      at += 17 + static_cast<std::size_t>(total);
    }
  }
  const std::vector<std::pair<int, HuffmanTable>> expected = {
      {0x00, luminanceDcTable()}, {0x10, luminanceAcTable()}, {0x01, chrominanceDcTable()}, {0x11, chrominanceAcTable()}};
  // With the count equal and each expected key compared below, an additional table cannot go
  // unnoticed.
  ASSERT_EQ(tables.size(), expected.size());
  for (const auto& [classAndId, table] : expected) {
    SCOPED_TRACE("Huffman table class/id " + std::to_string(classAndId));
    EXPECT_EQ(tables[classAndId].counts, table.counts);
    EXPECT_EQ(tables[classAndId].symbols, table.symbols);
  }
}

void expectSingleBaselineScan(const JpegLayout& layout) {
  const auto scans = segmentsWith(layout, kSos);
  ASSERT_EQ(scans.size(), 1U);
  // Three components, each with its DC and AC table numbers in one byte, then coefficients 0 to 63
  // with no successive approximation: the whole picture is coded in one pass.
  const std::vector<std::uint8_t> expected = {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
  EXPECT_EQ(scans.front().payload, expected);
}

// Brightest channel value in a column range, over all rows.
int brightestIn(const DecodedFrame& frame, int firstColumn, int endColumn) {
  int brightest = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = firstColumn; x < endColumn; ++x) {
      // The type is spelled out because at() returns a byte and `brightest` is an int, and
      // std::max needs both to be the same. endColumn itself is not looked at.
      for (int c = 0; c < 3; ++c) brightest = std::max<int>(brightest, frame.at(x, y, c));
    }
  }
  return brightest;
}

TEST(CommittedFrames, MarkerSegmentsAreBaselineJfifWithStandardTables) {
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    SCOPED_TRACE(framePath(frame));
    const std::vector<std::uint8_t> bytes = readFileBytes(framePath(frame));
    // An unreadable file or layout ends the whole test at that frame, since the helpers below need
    // parsed segments; mismatches inside the helpers let the later frames run.
    ASSERT_FALSE(bytes.empty());
    const JpegLayout layout = readJpegLayout(bytes);
    ASSERT_TRUE(layout.error.empty()) << layout.error;
    EXPECT_TRUE(layout.endsWithEoi);
    expectJfifHeader(layout);
    expectOnlyAllowedMarkers(layout);
    expectQuantisationTables(layout);
    expectFrameHeader(layout);
    expectHuffmanTables(layout);
    expectSingleBaselineScan(layout);
  }
}

TEST(CommittedFrames, DecodeToStereoPairWithBlackRightEdge) {
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    SCOPED_TRACE(framePath(frame));
    const DecodedFrame decoded = decodeRgb(readFileBytes(framePath(frame)));
    // Empty pixels mean that decoding failed. This check and the two size checks must come before
    // brightestIn(), which indexes the pixels without checking bounds.
    ASSERT_FALSE(decoded.rgb.empty());
    ASSERT_EQ(decoded.width, 1024);
    ASSERT_EQ(decoded.height, 768);
    // Columns 1014 to 1023 must be exactly 0 in all channels. The right rendering is therefore
    // measured over 512 to 1013 only, and the left over 0 to 511.
    EXPECT_EQ(brightestIn(decoded, 1014, 1024), 0) << "right-edge columns must decode to pure black";
    EXPECT_GT(brightestIn(decoded, 0, 512), 100) << "left rendering is missing";
    EXPECT_GT(brightestIn(decoded, 512, 1014), 100) << "right rendering is missing";
  }
}

}  // namespace
}  // namespace framegen::testing
