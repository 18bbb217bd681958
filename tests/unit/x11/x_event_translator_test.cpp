// GoogleTest first: Xlib defines None, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include "viewer/runtime/x11/x_event_translator.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/unit/x11/test_display.h"
#include "viewer/dulvo_kidney_layout.h"

namespace viewer::runtime::x11 {
namespace {

using Kind = InputEvent::Kind;

const FormLayout kLayout = dulvoKidneyLayout();

// A keycode that the server maps to `sym` (first level), giving one a spare keycode
// when the keymap has none.
KeyCode keycodeFor(Display* display, KeySym sym) {
  if (const KeyCode code = XKeysymToKeycode(display, sym); code != 0) return code;
  int lowest = 0;
  int highest = 0;
  XDisplayKeycodes(display, &lowest, &highest);
  for (int code = highest; code >= lowest; --code) {
    if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0) != NoSymbol) continue;
    KeySym syms[] = {sym};
    XChangeKeyboardMapping(display, code, 1, syms, 1);
    XSync(display, False);
    // Xlib reads the new mapping only after it has been told of the change.
    XEvent notice{};
    notice.xmapping.type = MappingNotify;
    notice.xmapping.display = display;
    notice.xmapping.request = MappingKeyboard;
    notice.xmapping.first_keycode = code;
    notice.xmapping.count = 1;
    XRefreshKeyboardMapping(&notice.xmapping);
    return static_cast<KeyCode>(code);
  }
  return 0;
}

XEvent keyPress(Display* display, KeySym sym, unsigned int state = 0) {
  XEvent event{};
  event.xkey.type = KeyPress;
  event.xkey.display = display;
  event.xkey.keycode = keycodeFor(display, sym);
  event.xkey.state = state;
  return event;
}

XEvent button(int type, unsigned int which, int x, int y, Time time, unsigned int state = 0) {
  XEvent event{};
  event.xbutton.type = type;
  event.xbutton.button = which;
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.time = time;
  event.xbutton.state = state;
  return event;
}

XEvent motion(int x, int y, unsigned int state = 0) {
  XEvent event{};
  event.xmotion.type = MotionNotify;
  event.xmotion.x = x;
  event.xmotion.y = y;
  event.xmotion.state = state;
  return event;
}

std::vector<InputEvent> translate(XEventTranslator& translator, std::vector<XEvent> events) {
  std::vector<InputEvent> into;
  for (XEvent& event : events) translator.translate(event, into);
  return into;
}

TEST(XEventTranslatorTest, KeysAreTheirSingleByteCodesControlCharactersIncluded) {
  Display* display = testDisplay();
  ASSERT_NE(display, nullptr);
  struct Case {
    std::string name;
    KeySym sym;
    unsigned int state;
    std::int16_t code;
  };
  const Case cases[] = {
      {"a", XK_a, 0, 'a'},
      {"Shift+a", XK_a, ShiftMask, 'A'},
      {"plus on the keypad", XK_KP_Add, 0, '+'},
      {"slash", XK_slash, 0, '/'},
      {"space", XK_space, 0, ' '},
      {"Esc", XK_Escape, 0, 27},
      {"Enter", XK_Return, 0, 13},
      {"Backspace", XK_BackSpace, 0, 8},
      {"Tab", XK_Tab, 0, 9},
      {"Ctrl+[", XK_bracketleft, ControlMask, 27},
      {"e acute, in Latin-1", XK_eacute, 0, 0xE9},
      {"a Cyrillic letter, not in Latin-1", XK_Cyrillic_a, 0, kUnmappableCharacter},
  };
  XEventTranslator translator(kLayout);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<InputEvent> events = translate(translator, {keyPress(display, c.sym, c.state)});
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events.front().kind, Kind::Key);
    EXPECT_EQ(events.front().keyAscii, c.code);
  }
  // Keys that type nothing are no key presses to the picture area.
  for (const KeySym silent : {KeySym{XK_Shift_L}, KeySym{XK_F5}, KeySym{XK_Left}}) {
    EXPECT_TRUE(translate(translator, {keyPress(display, silent)}).empty()) << silent;
  }
}

// The other backends make a Ctrl chord's character by one shared rule; it must be X's
// own: every printable ASCII character, typed with Ctrl, as X's keyboard lookup spells it.
TEST(XEventTranslatorTest, CtrlChordsTypeWhatTheSharedRuleSays) {
  Display* display = testDisplay();
  ASSERT_NE(display, nullptr);
  XEventTranslator translator(kLayout);
  for (char typed = ' '; typed <= '~'; ++typed) {
    SCOPED_TRACE(std::string("Ctrl+") + typed);
    // A Latin-1 character's key sym is its code; one that its key types with Shift
    // ('!' on the 1 key) is typed with Shift too.
    const auto sym = static_cast<KeySym>(static_cast<unsigned char>(typed));
    const bool shifted = XkbKeycodeToKeysym(display, keycodeFor(display, sym), 0, 0) != sym;
    const std::vector<InputEvent> events = translate(
        translator, {keyPress(display, sym, ControlMask | (shifted ? ShiftMask : 0U))});
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events.front().keyAscii, controlCharacter(typed).value_or(typed));
  }
}

// Pairing is the tracker's; here, that it gets the server's own press times and the
// buttons as it numbers them, and never the wheel, which X reports as buttons 4 and 5.
TEST(XEventTranslatorTest, ClicksAndDoubleClicksGoByTheServersPressTimes) {
  struct Case {
    std::string name;
    std::vector<XEvent> events;
    std::vector<Kind> expected;
  };
  const std::vector<Case> cases = {
      {"one click", {button(ButtonPress, Button1, 500, 300, 1000), button(ButtonRelease, Button1, 500, 300, 1100)},
       {Kind::Click}},
      {"two presses 300 ms apart",
       {button(ButtonPress, Button1, 500, 300, 1000), button(ButtonRelease, Button1, 500, 300, 1050),
        button(ButtonPress, Button1, 500, 300, 1300), button(ButtonRelease, Button1, 500, 300, 1350)},
       {Kind::Click, Kind::DblClick}},
      {"two presses 700 ms apart, however fast they are read",
       {button(ButtonPress, Button1, 500, 300, 1000), button(ButtonRelease, Button1, 500, 300, 1050),
        button(ButtonPress, Button1, 500, 300, 1700), button(ButtonRelease, Button1, 500, 300, 1750)},
       {Kind::Click, Kind::Click}},
      {"the right button", {button(ButtonPress, Button3, 500, 300, 1000), button(ButtonRelease, Button3, 500, 300, 1100)},
       {}},
      {"the wheel", {button(ButtonPress, Button4, 500, 300, 1000), button(ButtonRelease, Button4, 500, 300, 1000)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XEventTranslator translator(kLayout);
    std::vector<Kind> kinds;
    for (const InputEvent& event : translate(translator, c.events)) kinds.push_back(event.kind);
    EXPECT_EQ(kinds, c.expected);
  }
}

// Motion carries the buttons and modifiers held in its state; the wheel's and the other
// modifiers' bits mean nothing to the picture area.
TEST(XEventTranslatorTest, MotionCarriesItsPositionAndTheButtonsAndModifiersOfItsState) {
  struct Case {
    std::string name;
    unsigned int state;
    std::int16_t button;  // the buttons held, as the procedures number them
    std::int16_t shift;   // the modifiers held, likewise
  };
  const Case cases[] = {
      {"nothing held", 0, 0, 0},
      {"button 1, the left", Button1Mask, kLeftButton, 0},
      {"button 2, the middle", Button2Mask, kMiddleButton, 0},
      {"button 3, the right", Button3Mask, kRightButton, 0},
      {"the wheel's buttons", Button4Mask | Button5Mask, 0, 0},
      {"Shift", ShiftMask, 0, kShiftKey},
      {"Ctrl", ControlMask, 0, kCtrlKey},
      {"Alt", Mod1Mask, 0, kAltKey},
      {"button 3 with Ctrl and Alt", Button3Mask | ControlMask | Mod1Mask, kRightButton,
       kCtrlKey | kAltKey},
      {"Caps Lock and the logo key", LockMask | Mod4Mask, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XEventTranslator translator(kLayout);
    // Drawing column 100 and row 50: a pixel that tells the two axes apart.
    const std::vector<InputEvent> events = translate(translator, {motion(102, 52, c.state)});
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events.front().kind, Kind::MouseMove);
    EXPECT_EQ(events.front().x, 1.46773231F);
    EXPECT_EQ(events.front().y, 50 * 0.0390625F);
    EXPECT_EQ(events.front().button, c.button);
    EXPECT_EQ(events.front().shift, c.shift);
  }
}

// X keeps reporting motion and the release to the window a button was pressed in (its
// implicit grab), with positions outside it: they must reach the tracker as they are,
// not clipped to the window, so the drag goes on outside and its release is no click.
TEST(XEventTranslatorTest, ADragOutOfTheWindowKeepsItsPositions) {
  XEventTranslator translator(kLayout);
  const std::vector<InputEvent> dragged =
      translate(translator, {button(ButtonPress, Button1, 500, 300, 1000),
                             motion(-40, 900, Button1Mask),
                             button(ButtonRelease, Button1, -40, 900, 1400, Button1Mask)});
  ASSERT_EQ(dragged.size(), 1U);
  EXPECT_EQ(dragged.front().kind, Kind::MouseMove);
  EXPECT_LT(dragged.front().x, 0.0F);
  EXPECT_GT(dragged.front().y, 29.84375F);
}

}  // namespace
}  // namespace viewer::runtime::x11
