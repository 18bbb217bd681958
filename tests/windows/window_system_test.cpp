// The Windows side of the SDL backend's window-system seam, on Wine's Windows API.
#include "viewer/runtime/sdl/window_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

namespace viewer::runtime::sdl {
namespace {

// Typed text arrives from SDL as UTF-8; the event procedures want the codes that the
// ANSI code page gives the same characters, as Windows' own character messages would.
TEST(WindowsKeyCodesTest, TypedTextBecomesCodesOfTheAnsiCodePage) {
  EXPECT_EQ(typedKeyCodes("+-/*,. "),
            (std::vector<std::int16_t>{43, 45, 47, 42, 44, 46, 32}));
  EXPECT_EQ(typedKeyCodes(""), std::vector<std::int16_t>{});
  if (GetACP() != 1252) GTEST_SKIP() << "the rest holds for code page 1252, not " << GetACP();
  // The euro sign and the curly quote sit where Latin-1 has control characters: a
  // Latin-1 mapping would give 63 for both.
  EXPECT_EQ(typedKeyCodes("\u20AC\u2019"), (std::vector<std::int16_t>{128, 146}));
  EXPECT_EQ(typedKeyCodes("\u00E9\u00FF"), (std::vector<std::int16_t>{233, 255}));
  // Characters that the code page lacks, one of them outside the 16-bit plane, each
  // become one '?': no best-fit look-alike ("Ω" is not "O").
  EXPECT_EQ(typedKeyCodes("\u03A9\U0001F600a"), (std::vector<std::int16_t>{63, 63, 97}));
}

// Only the backend's own press records carry a press time; SDL's other events do not.
TEST(WindowsPressTimeTest, OrdinaryEventsCarryNoPressTime) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.timestamp = 1234;
  EXPECT_EQ(primaryPressTime(event), std::nullopt);
  event.type = SDL_SYSWMEVENT;
  EXPECT_EQ(primaryPressTime(event), std::nullopt);
}

}  // namespace
}  // namespace viewer::runtime::sdl
