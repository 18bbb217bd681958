#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "viewer/runtime/core/text_key_codes.h"

namespace viewer::runtime::sdl {

// Typed text becomes codes as on every backend.
using runtime::kUnmappableCharacter;
using runtime::textToKeyCodes;

// The character code of a key press that text input does not report: Esc, Enter,
// Backspace, Tab, and a Ctrl chord that makes a control character (Ctrl+[ is 27); or
// nothing for any other. SDL names a key by its unshifted character, so a chord with
// Shift too is read as without it (Ctrl+Shift+6 makes nothing here, where X makes 30).
std::optional<std::int16_t> controlKeyCode(SDL_Keycode key, Uint16 modifiers);

}  // namespace viewer::runtime::sdl
