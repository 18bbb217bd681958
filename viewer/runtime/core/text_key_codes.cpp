#include "viewer/runtime/core/text_key_codes.h"

#include <optional>

namespace viewer::runtime {

namespace {

// Length of the UTF-8 sequence that `lead` starts, or 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Decodes one code point at the front of `text`; nothing when the bytes are malformed.
std::optional<char32_t> decodeOne(std::string_view text, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (length == 0 || length > text.size()) return std::nullopt;
  if (length == 1) return lead;
  const unsigned char leadMask = length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07;
  char32_t code = lead & leadMask;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3Fu);
  }
  return code;
}

}  // namespace

std::vector<std::int16_t> textToKeyCodes(std::string_view text) {
  std::vector<std::int16_t> codes;
  while (!text.empty()) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[0]));
    const std::optional<char32_t> code = decodeOne(text, length);
    const bool fits = code && *code <= 0xFF;
    codes.push_back(fits ? static_cast<std::int16_t>(*code) : kUnmappableCharacter);
    // A malformed byte counts as one character so that decoding always moves on.
    const std::size_t consumed = code ? length : 1;
    text.remove_prefix(consumed);
  }
  return codes;
}

std::optional<std::int16_t> controlCharacter(char typed) {
  const auto c = static_cast<unsigned char>(typed);
  if ((c >= '@' && c <= '~') || c == ' ') return static_cast<std::int16_t>(c & 0x1F);
  if (c == '2') return std::int16_t{0};
  if (c >= '3' && c <= '7') return static_cast<std::int16_t>(c - '3' + 27);
  if (c == '8') return std::int16_t{127};
  if (c == '/') return std::int16_t{31};
  return std::nullopt;
}

}  // namespace viewer::runtime
