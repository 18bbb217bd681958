#pragma once

#include <cstdint>
#include <vector>

namespace packaging::icon {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `count` bytes of `value`, least significant first.
inline void appendLittleEndian(Bytes& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Appends the low `count` bytes of `value`, most significant first.
inline void appendBigEndian(Bytes& bytes, std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace packaging::icon
