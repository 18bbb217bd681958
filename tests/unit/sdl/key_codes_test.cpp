#include "viewer/runtime/sdl/key_codes.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(controlKeyCode(SDLK_ESCAPE), std::optional<std::int16_t>(27));
  EXPECT_EQ(controlKeyCode(SDLK_RETURN), std::optional<std::int16_t>(13));
  EXPECT_EQ(controlKeyCode(SDLK_BACKSPACE), std::optional<std::int16_t>(8));
  EXPECT_EQ(controlKeyCode(SDLK_TAB), std::optional<std::int16_t>(9));
  EXPECT_EQ(controlKeyCode(SDLK_a), std::nullopt);
  EXPECT_EQ(controlKeyCode(SDLK_PLUS), std::nullopt) << "typed characters come as text";
  EXPECT_EQ(controlKeyCode(SDLK_LSHIFT), std::nullopt);
}

}  // namespace
}  // namespace viewer::runtime::sdl
