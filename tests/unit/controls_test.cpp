#include "controls/controls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace controls {
namespace {

using viewer::Variant;
using viewer::ViewerState;

// The procedures work on the state alone, with no window: what each key stores, and
// which ask for the quit sequence.
TEST(ControlsTest, EachKeyStoresItsCommandOrAsksToQuit) {
  using viewer::runtime::operator""_i;
  struct Case {
    std::string name;
    std::int16_t key;
    std::optional<Variant> n;  // nothing: n stays as it was (empty)
    Outcome outcome;
  };
  const Case cases[] = {
      {"Esc", 27, std::nullopt, Outcome::Quit},
      {"minus", '-', -1_i, Outcome::Continue},
      {"plus", '+', 3_i, Outcome::Continue},
      {"comma", ',', 3_i, Outcome::Continue},
      {"slash", '/', -2_i, Outcome::Continue},
      {"star", '*', 2_i, Outcome::Continue},
      {"space", ' ', 2_i, Outcome::Continue},
      {"full stop", '.', 2_i, Outcome::Continue},
      {"a letter", 'a', std::nullopt, Outcome::Continue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerState state;
    EXPECT_EQ(keyPress(state, c.key), c.outcome);
    if (c.n) {
      EXPECT_TRUE(state.n == *c.n);
    } else {
      EXPECT_TRUE(state.n.isEmpty());
    }
  }
}

TEST(ControlsTest, ADoubleClickAsksToQuitAndAClickOrMotionNever) {
  ViewerState state;
  EXPECT_EQ(click(state), Outcome::Continue);
  EXPECT_EQ(mouseMove(state, 1.0F, 2.0F), Outcome::Continue);
  EXPECT_EQ(doubleClick(state), Outcome::Quit);
}

}  // namespace
}  // namespace controls
