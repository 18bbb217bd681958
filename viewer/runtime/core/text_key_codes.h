#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace viewer::runtime {

// Code reported for a character that the single-byte character set lacks.
inline constexpr std::int16_t kUnmappableCharacter = 63;  // '?'

// The single-byte (Latin-1) codes of the characters in UTF-8 `text`; characters beyond
// that set, and malformed bytes, become kUnmappableCharacter.
std::vector<std::int16_t> textToKeyCodes(std::string_view text);

}  // namespace viewer::runtime
