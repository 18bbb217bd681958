#include "viewer/runtime/sdl/key_codes.h"

namespace viewer::runtime::sdl {

std::optional<std::int16_t> controlKeyCode(SDL_Keycode key, Uint16 modifiers) {
  // Ctrl with Alt is left to text input: on Windows that is AltGr, which types
  // characters of its own.
  if ((modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0 && key >= ' ' && key <= '~') {
    return runtime::controlCharacter(static_cast<char>(key));
  }
  switch (key) {
    case SDLK_ESCAPE: return std::int16_t{27};
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return std::int16_t{13};
    case SDLK_BACKSPACE: return std::int16_t{8};
    case SDLK_TAB: return std::int16_t{9};
    default: return std::nullopt;
  }
}

}  // namespace viewer::runtime::sdl
