#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace viewer::runtime {

// Code reported for a character that the single-byte character set lacks.
inline constexpr std::int16_t kUnmappableCharacter = 63;  // '?'

// The single-byte (Latin-1) codes of the characters in UTF-8 `text`; characters beyond
// that set, and malformed bytes, become kUnmappableCharacter.
std::vector<std::int16_t> textToKeyCodes(std::string_view text);

// The control character that Ctrl makes of the printable ASCII character `typed`, as X's
// keyboard lookup makes it, so that a chord types the same on every backend: Ctrl+[ is
// Esc (27), Ctrl+A is 1, Ctrl+3 to Ctrl+7 are 27 to 31. Nothing where the chord makes
// none (Ctrl+- still types '-').
std::optional<std::int16_t> controlCharacter(char typed);

}  // namespace viewer::runtime
