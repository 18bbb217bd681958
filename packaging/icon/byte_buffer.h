#pragma once

#include <cstdint>
#include <vector>

namespace packaging::icon {

using Bytes = std::vector<std::uint8_t>;

// Byte `i` of `value`, 0 the least significant; bytes past its four are zero, so that a
// run of zero fields can be written at once (a shift by 32 or more is no such byte).
inline std::uint8_t byteOf(std::uint32_t value, int i) {
  return i < 4 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0;
}

// Appends the low `count` bytes of `value`, least significant first.
inline void appendLittleEndian(Bytes& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(byteOf(value, i));
}

// Appends the low `count` bytes of `value`, most significant first.
inline void appendBigEndian(Bytes& bytes, std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) bytes.push_back(byteOf(value, i));
}

}  // namespace packaging::icon
