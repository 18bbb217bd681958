#include "controls/controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "viewer/dulvo_kidney_layout.h"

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

// A screen with no keyboard offers the keys that the caption lists: each of them is a
// command, every command key is among them, and the caption names each (the space bar
// and Esc by name, the others by their characters).
TEST(ControlsTest, TheCaptionListsEveryCommandKeyAndNoOther) {
  const viewer::runtime::FormLayout layout = viewer::dulvoKidneyLayout();
  std::set<std::int16_t> commandKeys;
  for (int code = 0; code < 256; ++code) {
    ViewerState state;
    if (keyPress(state, static_cast<std::int16_t>(code)) == Outcome::Quit || !state.n.isEmpty()) {
      commandKeys.insert(static_cast<std::int16_t>(code));
    }
  }
  const std::set<std::int16_t> listed(layout.captionKeys.begin(), layout.captionKeys.end());
  EXPECT_EQ(listed, commandKeys);
  EXPECT_EQ(layout.captionKeys.size(), listed.size()) << "a key is listed twice";
  const std::string& caption = layout.caption;
  std::size_t from = caption.find("Use: ");
  ASSERT_NE(from, std::string::npos);
  for (const char key : layout.captionKeys) {
    const std::string name = key == ' ' ? "SpaceBar" : key == 27 ? "ESC" : std::string(1, key);
    const std::size_t at = caption.find(" " + name + " ", from);
    EXPECT_NE(at, std::string::npos) << "'" << name << "' is not next in the caption";
    if (at != std::string::npos) from = at + name.size();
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
