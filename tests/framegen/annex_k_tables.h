#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace framegen::testing {

// Typical quantisation table for luminance, in natural (row-major) order.
extern const std::array<int, 64> kLuminanceQuantisation;
// Typical quantisation table for chrominance, in natural (row-major) order.
extern const std::array<int, 64> kChrominanceQuantisation;
// Position in natural order of each zig-zag index.
extern const std::array<int, 64> kZigZagToNatural;

// A Huffman table as stored in DHT: 16 code-length counts, then the symbols.
struct HuffmanTable {
  std::array<std::uint8_t, 16> counts;
  std::vector<std::uint8_t> symbols;
};

// Typical Huffman tables: DC and AC, luminance and chrominance.
HuffmanTable luminanceDcTable();
HuffmanTable chrominanceDcTable();
HuffmanTable luminanceAcTable();
HuffmanTable chrominanceAcTable();

// A base table scaled to a quality level the way the IJG library does, in zig-zag order.
std::array<int, 64> scaledTableInZigZag(const std::array<int, 64>& natural, int quality);

}  // namespace framegen::testing
