#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace viewer::runtime::sdl {

// Code reported for a character that the single-byte character set lacks.
inline constexpr std::int16_t kUnmappableCharacter = 63;  // '?'

// The single-byte (Latin-1) codes of the characters in UTF-8 `text`; characters beyond
// that set, and malformed bytes, become kUnmappableCharacter.
std::vector<std::int16_t> textToKeyCodes(std::string_view text);

// The character code of a key that text input does not report (Esc, Enter, Backspace,
// Tab), or nothing for any other key.
std::optional<std::int16_t> controlKeyCode(SDL_Keycode key);

}  // namespace viewer::runtime::sdl
