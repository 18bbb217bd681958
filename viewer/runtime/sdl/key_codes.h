#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "viewer/runtime/core/text_key_codes.h"

namespace viewer::runtime::sdl {

// Typed text becomes codes as on every backend.
using runtime::kUnmappableCharacter;
using runtime::textToKeyCodes;

// The character code of a key that text input does not report (Esc, Enter, Backspace,
// Tab), or nothing for any other key.
std::optional<std::int16_t> controlKeyCode(SDL_Keycode key);

}  // namespace viewer::runtime::sdl
