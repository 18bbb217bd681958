#include "viewer/runtime/sdl/windows_code_page.h"

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "viewer/runtime/sdl/key_codes.h"
#include "viewer/runtime/sdl/window_system.h"

namespace viewer::runtime::sdl {

std::wstring wide(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
  }
  return text;
}

// Typed text in the ANSI code page, as Windows' own character messages would give it:
// one byte for a character of a single-byte code page, the lead and trail bytes of a
// double-byte one together (a negative code), '?' for a character that it lacks.
std::vector<std::int16_t> typedKeyCodes(std::string_view text) {
  std::vector<std::int16_t> codes;
  const std::wstring characters = wide(std::string(text));
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const bool pair = IS_HIGH_SURROGATE(characters[i]) && i + 1 < characters.size() &&
                      IS_LOW_SURROGATE(characters[i + 1]);
    const int units = pair ? 2 : 1;
    char bytes[4] = {};
    BOOL lacking = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &characters[i], units,
                                           bytes, sizeof bytes, nullptr, &lacking);
    if (pair) ++i;
    if (lacking != FALSE || length < 1 || length > 2) {
      codes.push_back(kUnmappableCharacter);
    } else if (length == 1) {
      codes.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0])));
    } else {
      const auto lead = static_cast<unsigned char>(bytes[0]);
      const auto trail = static_cast<unsigned char>(bytes[1]);
      codes.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>((lead << 8) | trail)));
    }
  }
  return codes;
}

}  // namespace viewer::runtime::sdl
