// The web backend's reading of the page's input records: DOM key values and buttons, and
// clicks, double-clicks and motion in the picture area's scale units.
#include "viewer/runtime/web/page_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "viewer/dulvo_kidney_layout.h"

namespace viewer::runtime::web {
namespace {

TEST(PageInputTest, DomKeyValuesBecomeSingleByteCodes) {
  struct Case {
    std::string key;  // KeyboardEvent.key, in UTF-8
    std::optional<std::int16_t> code;
  };
  const Case cases[] = {
      {"Escape", 27}, {"+", 43}, {",", 44}, {"-", 45}, {"/", 47}, {"*", 42}, {" ", 32},
      {".", 46}, {"a", 97}, {"Z", 90}, {"=", 61}, {"_", 95},
      {"Enter", 13}, {"Backspace", 8}, {"Tab", 9},
      {"\xC3\xA9", 233},          // é, in the single-byte set
      {"\xE2\x82\xAC", 63},       // the euro sign is not: '?'
      {"\xF0\x9F\x98\x80", 63},   // nor is an emoji beyond the 16-bit plane
      {"Shift", std::nullopt}, {"ArrowUp", std::nullopt}, {"F5", std::nullopt},
      {"Dead", std::nullopt}, {"Unidentified", std::nullopt}, {"Esc", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("key value '" + c.key + "'");
    EXPECT_EQ(domKeyCode(c.key), c.code);
  }
}

// A screen with no keyboard types the caption's keys with buttons that send the key
// values a keyboard would: Esc by its name, the others as their characters.
TEST(PageInputTest, TheCaptionKeysGoToThePageAsTheKeyValuesThatTypeThem) {
  const std::string values = domKeyValues(dulvoKidneyLayout().captionKeys);
  EXPECT_EQ(values, " \n+\n-\n/\n*\n,\n.\nEscape\n");
  std::size_t start = 0;
  for (const char code : dulvoKidneyLayout().captionKeys) {
    const std::size_t end = values.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(domKeyCode(values.substr(start, end - start)), code);
    start = end + 1;
  }
}

// The chords the page passes on type what X's keyboard lookup makes of them.
TEST(PageInputTest, CtrlChordsTypeTheControlCharacterTheyMake) {
  struct Case {
    std::string key;
    int modifiers;
    std::optional<std::int16_t> code;
  };
  const int ctrl = kCtrlKey;
  const Case cases[] = {
      {"[", ctrl, 27},                  // Esc: it quits
      {"{", ctrl | kShiftKey, 27},      // the same key with Shift
      {"]", ctrl, 29}, {"\\", ctrl, 28}, {"/", ctrl, 31}, {" ", ctrl, 0},
      {"a", ctrl, 1}, {"Z", ctrl | kShiftKey, 26}, {"3", ctrl, 27}, {"8", ctrl, 127},
      {",", ctrl, 44}, {".", ctrl, 46}, {"*", ctrl | kShiftKey, 42},  // none made: the key
      {"-", ctrl, 45}, {"+", ctrl, 43},
      {"[", ctrl | kAltKey, 91},        // AltGr: the character itself
      {"[", 0, 91}, {"[", kShiftKey, 91},
      {"\xC3\xA9", ctrl, 233},          // é has no control character
      {"Escape", ctrl, 27}, {"ArrowUp", ctrl, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("key value '" + c.key + "', modifiers " + std::to_string(c.modifiers));
    EXPECT_EQ(domKeyCode(c.key, c.modifiers), c.code);
  }
}

TEST(PageInputTest, DomButtonNumbersBecomeOurButtonBits) {
  EXPECT_EQ(domButton(0), kLeftButton);
  EXPECT_EQ(domButton(1), kMiddleButton);
  EXPECT_EQ(domButton(2), kRightButton);
  EXPECT_EQ(domButton(3), 0) << "back";
  EXPECT_EQ(domButton(4), 0) << "forward";
  EXPECT_EQ(domButton(-1), 0) << "no button changed";
}

PageInput down(int x, int y, double time, int button = 0) {
  PageInput input;
  input.kind = PageInput::Kind::PointerDown;
  input.x = x;
  input.y = y;
  input.button = button;
  input.buttons = 1;
  input.timeMilliseconds = time;
  return input;
}

PageInput up(int x, int y, int button = 0) {
  PageInput input = down(x, y, 0, button);
  input.kind = PageInput::Kind::PointerUp;
  input.buttons = 0;
  return input;
}

PageInput move(int x, int y, int buttons = 0, int modifiers = 0) {
  PageInput input;
  input.kind = PageInput::Kind::PointerMove;
  input.x = x;
  input.y = y;
  input.buttons = buttons;
  input.modifiers = modifiers;
  return input;
}

PageInput key(const std::string& value) {
  PageInput input;
  input.kind = PageInput::Kind::Key;
  input.key = value;
  return input;
}

// The kinds of the events that `inputs` become, in order ("key 43", "click", "dblclick",
// "move X Y").
std::vector<std::string> translated(const std::vector<PageInput>& inputs) {
  const FormLayout layout = dulvoKidneyLayout();
  PageInputTranslator translator(layout);
  std::vector<InputEvent> events;
  for (const PageInput& input : inputs) translator.translate(input, events);
  std::vector<std::string> kinds;
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::Key: kinds.push_back("key " + std::to_string(e.keyAscii)); break;
      case InputEvent::Kind::Click: kinds.emplace_back("click"); break;
      case InputEvent::Kind::DblClick: kinds.emplace_back("dblclick"); break;
      case InputEvent::Kind::MouseMove:
        kinds.push_back("move " + std::to_string(e.x) + " " + std::to_string(e.y) + " b" +
                        std::to_string(e.button) + " s" + std::to_string(e.shift));
        break;
    }
  }
  return kinds;
}

using Kinds = std::vector<std::string>;

// Pairing and where a click counts are the tracker's; here, that each record's own time
// stamp, button number and position reach it.
TEST(PageInputTest, PressesPairByTheirOwnTimeStampsNotByWhenTheyAreRead) {
  struct Case {
    std::string name;
    std::vector<PageInput> inputs;  // all read in one pump
    Kinds expected;
  };
  const Case cases[] = {
      {"a press and release over the picture", {down(500, 300, 1000), up(500, 300)}, {"click"}},
      {"two presses 300 ms apart", {down(500, 300, 1000), up(500, 300), down(501, 301, 1300),
                                    up(501, 301)}, {"click", "dblclick"}},
      {"two presses 501 ms apart", {down(500, 300, 1000), up(500, 300), down(500, 300, 1501),
                                    up(500, 300)}, {"click", "click"}},
      {"two quick presses 10 pixels apart", {down(500, 300, 1000), up(500, 300),
                                             down(510, 300, 1100), up(510, 300)},
       {"click", "click"}},
      {"the right button", {down(500, 300, 1000, 2), up(500, 300, 2)}, {}},
      {"released off the picture area", {down(500, 300, 1000), up(1020, 300)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(translated(c.inputs), c.expected);
  }
}

// Positions follow the picture area's scale: 14.882806 across its 1014 drawing columns,
// 29.84375 down its 764 rows, from its top-left drawing pixel, client pixel (2, 2). The
// page's buttons and modifiers use our bits, but its back and forward buttons are none
// of ours.
TEST(PageInputTest, MotionCarriesItsPositionButtonsAndModifiers) {
  const auto at = [](double column, double row) {
    return std::to_string(static_cast<float>(column * 14.882806 / 1014)) + " " +
           std::to_string(static_cast<float>(row * 29.84375 / 764));
  };
  struct Case {
    std::string name;
    std::vector<PageInput> inputs;
    Kinds expected;
  };
  const Case cases[] = {
      {"the bottom-right visible pixel", {move(1015, 735)}, {"move " + at(1013, 733) + " b0 s0"}},
      {"buttons and modifiers come along", {move(102, 52, 4, 7)}, {"move " + at(100, 50) + " b4 s7"}},
      {"the back and forward buttons are left out", {move(102, 52, 1 | 8 | 16, 0)},
       {"move " + at(100, 50) + " b1 s0"}},
      // The page captures the pointer on a press, so a drag goes on outside the canvas.
      {"outside, a button held since a press inside",
       {down(2, 2, 1000), move(-8, -3, 1)}, {"move " + at(-10, -5) + " b1 s0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(translated(c.inputs), c.expected);
  }
}

TEST(PageInputTest, KeysComeInTheOrderTheyWereTypedAndNamedKeysOtherThanFourAreDropped) {
  EXPECT_EQ(translated({key("-"), key("Shift"), key("+"), key("Escape")}),
            (Kinds{"key 45", "key 43", "key 27"}));
}

}  // namespace
}  // namespace viewer::runtime::web
