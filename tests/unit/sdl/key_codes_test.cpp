/*
 * Checks the two ways a key press becomes a character code: textToKeyCodes turns typed UTF-8 into
 * single-byte codes, and controlKeyCode answers for keys that bring no text. The two must not
 * overlap, or one press would count twice, so the second table also expects nothing for plain
 * letters and plus. Both tests are tables whose row names are traced on failure.
 */
#include "viewer/runtime/sdl/key_codes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace viewer::runtime::sdl {
namespace {

TEST(KeyCodesTest, TypedTextBecomesSingleByteCodes) {
  struct Case {
    std::string name;
    std::string utf8;
    std::vector<std::int16_t> codes;
  };
  // A character above 255 gives one 63 ('?') for its whole sequence: E2 82 AC is U+20AC, three
  // bytes but a single code. C3 A9 is U+00E9, which fits and gives 233.
  const Case cases[] = {
      {"command characters", "+-/*., ", {43, 45, 47, 42, 46, 44, 32}},
      {"letters and digits", "aZ0", {97, 90, 48}},
      {"Latin-1 beyond ASCII", "\xC3\xA9\xC3\xBF", {233, 255}},
      {"beyond the single-byte set", "\xE2\x82\xAC", {63}},
      {"four-byte character", "\xF0\x9F\x98\x80", {63}},
      {"a malformed byte", "\xFF", {63}},
      {"a truncated sequence", "\xC3", {63}},
      {"mixed", "a\xE2\x82\xAC+", {97, 63, 43}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(textToKeyCodes(c.utf8), c.codes);
  }
}

TEST(KeyCodesTest, KeysThatTextInputLeavesOutGetTheirCharacterCodes) {
  struct Case {
    std::string name;
    SDL_Keycode key;
    Uint16 modifiers;
    std::optional<std::int16_t> code;
  };
  // For '[' (91) and 'a' (97) the Ctrl code is the low five bits, 27 and 1. That would make '3'
  // (51) 19, so its 27 needs a rule of its own. Ctrl+space gives 0, a real code that must stay
  // distinct from nullopt.
  const Case cases[] = {
      {"Esc", SDLK_ESCAPE, KMOD_NONE, 27},
      {"Enter", SDLK_RETURN, KMOD_NONE, 13},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, 8},
      {"Tab", SDLK_TAB, KMOD_NONE, 9},
      {"a letter comes as text", SDLK_a, KMOD_NONE, std::nullopt},
      {"plus comes as text", SDLK_PLUS, KMOD_NONE, std::nullopt},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
      {"Ctrl+[ is Esc", SDLK_LEFTBRACKET, KMOD_LCTRL, 27},
      {"right Ctrl+[ too", SDLK_LEFTBRACKET, KMOD_RCTRL, 27},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, 1},
      {"Ctrl+Shift+A", SDLK_a, KMOD_LCTRL | KMOD_LSHIFT, 1},
      {"Ctrl+3", SDLK_3, KMOD_LCTRL, 27},
      {"Ctrl+space", SDLK_SPACE, KMOD_LCTRL, 0},
      {"Ctrl+minus still comes as text", SDLK_MINUS, KMOD_LCTRL, std::nullopt},
      {"Ctrl+period still comes as text", SDLK_PERIOD, KMOD_LCTRL, std::nullopt},
      {"Ctrl with Alt (AltGr) is left to text", SDLK_LEFTBRACKET, KMOD_LCTRL | KMOD_RALT,
       std::nullopt},
      {"Ctrl alone", SDLK_LCTRL, KMOD_LCTRL, std::nullopt},
      {"Ctrl with a key beyond ASCII", SDLK_F5, KMOD_LCTRL, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(controlKeyCode(c.key, c.modifiers), c.code);
  }
}

}  // namespace
}  // namespace viewer::runtime::sdl
