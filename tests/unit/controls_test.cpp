#include "controls/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace controls {
namespace {

using viewer::Variant;
using viewer::ViewerState;

// The key map, checked here once for the layers above it: the procedures work on the
// state alone, with no window. A command key stores its command in n and touches
// nothing else; any other character leaves the state as it was, and only Esc asks to quit.
TEST(ControlsTest, EachKeyStoresItsCommandOrAsksToQuitAndEveryOtherCharacterDoesNothing) {
  struct Case {
    std::string name;
    std::int16_t key;
    Variant n;  // empty: n stays as it was
    Outcome outcome;
  };
  const Case cases[] = {
      {"Esc", 27, {}, Outcome::Quit},
      {"minus", '-', Variant::integer(-1), Outcome::Continue},
      {"plus", '+', Variant::integer(3), Outcome::Continue},
      {"comma", ',', Variant::integer(3), Outcome::Continue},
      {"slash", '/', Variant::integer(-2), Outcome::Continue},
      {"star", '*', Variant::integer(2), Outcome::Continue},
      {"space", ' ', Variant::integer(2), Outcome::Continue},
      {"full stop", '.', Variant::integer(2), Outcome::Continue},
      {"a", 'a', {}, Outcome::Continue},
      {"A", 'A', {}, Outcome::Continue},
      {"0", '0', {}, Outcome::Continue},
      {"equals", '=', {}, Outcome::Continue},
      {"underscore", '_', {}, Outcome::Continue},
      {"Enter", 13, {}, Outcome::Continue},
      {"Tab", 9, {}, Outcome::Continue},
      {"Backspace", 8, {}, Outcome::Continue},
      {"code 0", 0, {}, Outcome::Continue},
      {"question mark, what an unmappable character becomes", 63, {}, Outcome::Continue},
      {"code 255", 255, {}, Outcome::Continue},
  };
  const std::pair<const char*, Variant ViewerState::*> untouched[] = {
      {"l", &ViewerState::l},     {"m", &ViewerState::m},     {"mm", &ViewerState::mm},
      {"k", &ViewerState::k},     {"nm", &ViewerState::nm},   {"n1", &ViewerState::n1},
      {"mm1", &ViewerState::mm1}, {"m1", &ViewerState::m1},   {"yyy", &ViewerState::yyy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerState state;
    EXPECT_EQ(keyPress(state, c.key), c.outcome);
    EXPECT_TRUE(state.n.sameAs(c.n)) << state.n;
    for (const auto& [name, variable] : untouched) {
      EXPECT_TRUE((state.*variable).isEmpty()) << name << " is " << state.*variable;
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
