// The SDL backend's reading of SDL's events. What a press, release or motion means to
// the picture area is PointerTracker's, checked in its own test; here, only that SDL's
// events reach it with the right times, buttons, modifiers and positions.
#include "viewer/runtime/sdl/event_translator.h"

// gtest before Xlib, whose macros (None, Bool) would break gtest's own names.
#include <gtest/gtest.h>
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xlib.h>
// clang-format on

#include <optional>
#include <string>
#include <vector>

#include "viewer/dulvo_kidney_layout.h"

namespace viewer::runtime::sdl {
namespace {

// The names of the input events' kinds, in order.
std::vector<std::string> kindsOf(const std::vector<InputEvent>& events) {
  std::vector<std::string> kinds;
  for (const InputEvent& event : events) {
    switch (event.kind) {
      case InputEvent::Kind::Click: kinds.emplace_back("click"); break;
      case InputEvent::Kind::DblClick: kinds.emplace_back("double-click"); break;
      case InputEvent::Kind::Key: kinds.emplace_back("key"); break;
      case InputEvent::Kind::MouseMove: kinds.emplace_back("motion"); break;
    }
  }
  return kinds;
}

// A press or release of `which` over the drawing area, stamped `readAt` by SDL.
SDL_Event button(Uint32 type, Uint32 readAt, Uint8 which = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.button.type = type;
  event.button.timestamp = readAt;
  event.button.button = which;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = 400;
  event.button.y = 300;
  return event;
}

// The X event that SDL queues just ahead of its own press event, with the server's time.
struct ServerPress {
  SDL_SysWMmsg message{};
  SDL_Event event{};
  explicit ServerPress(Time pressedAt) {
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event.type = ButtonPress;
    message.msg.x11.event.xbutton.button = Button1;
    message.msg.x11.event.xbutton.time = pressedAt;
    event.syswm.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message;
  }
};

// One click made by the user: the press's server time, if the display gives one, and
// the time SDL read the press and the release.
struct UserClick {
  std::optional<Time> pressedAt;
  Uint32 readAt;
};

TEST(EventTranslatorTest, DoubleClicksGoByTheUsersPressTimesNeverByWhenTheyWereRead) {
  struct Case {
    std::string name;
    std::vector<UserClick> clicks;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"X: two quick presses read a second later, together", {{1000, 5000}, {1200, 5000}},
       {"click", "double-click"}},
      {"X: two slow presses read together", {{1000, 5000}, {1800, 5000}}, {"click", "click"}},
      {"no server time: two presses read together", {{std::nullopt, 5000}, {std::nullopt, 5000}},
       {"click", "click"}},
      {"no server time: two presses read 200 ms apart",
       {{std::nullopt, 5000}, {std::nullopt, 5200}},
       {"click", "double-click"}},
      {"no server time: two presses read 800 ms apart",
       {{std::nullopt, 5000}, {std::nullopt, 5800}},
       {"click", "click"}},
      {"no server time: three presses read together",
       {{std::nullopt, 5000}, {std::nullopt, 5000}, {std::nullopt, 5000}},
       {"click", "click", "click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormLayout layout = dulvoKidneyLayout();
    EventTranslator translator(layout);
    std::vector<InputEvent> events;
    for (const UserClick& click : c.clicks) {
      if (click.pressedAt) {
        const ServerPress press(*click.pressedAt);
        translator.translate(press.event, events);
      }
      translator.translate(button(SDL_MOUSEBUTTONDOWN, click.readAt), events);
      translator.translate(button(SDL_MOUSEBUTTONUP, click.readAt), events);
    }
    EXPECT_EQ(kindsOf(events), c.expected);
  }
}

// Only the primary button clicks, so another button must not reach the tracker as it;
// and SDL's mouse events made up from touches are left out.
TEST(EventTranslatorTest, OtherButtonsAndTouchesMakeNoClicks) {
  const auto touch = [](SDL_Event event) {
    event.button.which = SDL_TOUCH_MOUSEID;
    return event;
  };
  struct Case {
    std::string name;
    std::vector<SDL_Event> events;
  };
  const Case cases[] = {
      {"the right button",
       {button(SDL_MOUSEBUTTONDOWN, 5000, SDL_BUTTON_RIGHT),
        button(SDL_MOUSEBUTTONUP, 5100, SDL_BUTTON_RIGHT)}},
      {"the middle button",
       {button(SDL_MOUSEBUTTONDOWN, 5000, SDL_BUTTON_MIDDLE),
        button(SDL_MOUSEBUTTONUP, 5100, SDL_BUTTON_MIDDLE)}},
      {"a side button",
       {button(SDL_MOUSEBUTTONDOWN, 5000, SDL_BUTTON_X1),
        button(SDL_MOUSEBUTTONUP, 5100, SDL_BUTTON_X1)}},
      {"two quick taps",
       {touch(button(SDL_MOUSEBUTTONDOWN, 5000)), touch(button(SDL_MOUSEBUTTONUP, 5050)),
        touch(button(SDL_MOUSEBUTTONDOWN, 5100)), touch(button(SDL_MOUSEBUTTONUP, 5150))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormLayout layout = dulvoKidneyLayout();
    EventTranslator translator(layout);
    std::vector<InputEvent> events;
    for (const SDL_Event& event : c.events) translator.translate(event, events);
    EXPECT_EQ(kindsOf(events), std::vector<std::string>{});
  }
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.key.type = type;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event typed(const char* text) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  return event;
}

SDL_Event motion(int x, int y, Uint32 buttons) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.state = buttons;
  return event;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

// Hand-built SDL events, as the backend reads them, and the input events they become.
// Close requests are the window's news, not input: they give no input event.
TEST(EventTranslatorTest, TurnsKeysAndTextIntoInputEventsAndCloseRequestsIntoNone) {
  const FormLayout layout = dulvoKidneyLayout();
  EventTranslator translator(layout);
  std::vector<InputEvent> events;
  translator.translate(key(SDL_KEYDOWN, SDLK_ESCAPE), events);
  translator.translate(key(SDL_KEYDOWN, SDLK_a), events);  // comes as text instead
  translator.translate(typed("+\xC3\xA9"), events);
  translator.translate(windowEvent(SDL_WINDOWEVENT_EXPOSED), events);  // painting only
  translator.translate(windowEvent(SDL_WINDOWEVENT_CLOSE), events);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  translator.translate(quit, events);
  ASSERT_EQ(kindsOf(events), (std::vector<std::string>{"key", "key", "key"}));
  EXPECT_EQ(events[0].keyAscii, 27);
  EXPECT_EQ(events[1].keyAscii, '+');
  EXPECT_EQ(events[2].keyAscii, 233);
}

// SDL's motion carries the buttons held but not the modifiers: those are as of the last
// key event read.
TEST(EventTranslatorTest, MotionCarriesItsPositionTheButtonsHeldAndTheModifiersOfTheLastKey) {
  struct Case {
    std::string name;
    std::vector<SDL_Event> keys;  // read before the motion
    Uint32 buttons;               // SDL's button state in the motion
    std::int16_t button;          // the buttons held, as the procedures number them
    std::int16_t shift;           // the modifiers held, likewise
  };
  const Case cases[] = {
      {"nothing held", {}, 0, 0, 0},
      {"the left button", {}, SDL_BUTTON_LMASK, kLeftButton, 0},
      {"the right button", {}, SDL_BUTTON_RMASK, kRightButton, 0},
      {"the middle button", {}, SDL_BUTTON_MMASK, kMiddleButton, 0},
      {"all three buttons", {}, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK | SDL_BUTTON_MMASK, 7, 0},
      {"the side buttons, unknown to the picture area", {}, SDL_BUTTON_X1MASK | SDL_BUTTON_X2MASK,
       0, 0},
      {"left Shift pressed", {key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT)}, 0, 0, kShiftKey},
      {"right Ctrl pressed", {key(SDL_KEYDOWN, SDLK_RCTRL, KMOD_RCTRL)}, 0, 0, kCtrlKey},
      {"left Alt pressed", {key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT)}, 0, 0, kAltKey},
      {"right Shift, left Ctrl and right Alt pressed",
       {key(SDL_KEYDOWN, SDLK_RALT, KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT)}, 0, 0, 7},
      {"Shift pressed then released",
       {key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT), key(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE)}, 0,
       0, 0},
      {"Caps Lock and the GUI key, unknown to the picture area",
       {key(SDL_KEYDOWN, SDLK_LGUI, KMOD_CAPS | KMOD_LGUI)}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormLayout layout = dulvoKidneyLayout();
    EventTranslator translator(layout);
    std::vector<InputEvent> events;
    for (const SDL_Event& event : c.keys) translator.translate(event, events);
    // Drawing column 1013 and row 28: a pixel that tells the two axes apart.
    translator.translate(motion(1015, 30, c.buttons), events);
    ASSERT_EQ(kindsOf(events), std::vector<std::string>{"motion"});
    EXPECT_EQ(events[0].x, 14.8681288F);
    EXPECT_EQ(events[0].y, 28 * 0.0390625F);
    EXPECT_EQ(events[0].button, c.button);
    EXPECT_EQ(events[0].shift, c.shift);
  }
}

TEST(EventTranslatorTest, MotionMadeUpFromATouchIsLeftOut) {
  const FormLayout layout = dulvoKidneyLayout();
  EventTranslator translator(layout);
  SDL_Event touchMotion = motion(500, 300, SDL_BUTTON_LMASK);
  touchMotion.motion.which = SDL_TOUCH_MOUSEID;
  std::vector<InputEvent> events;
  translator.translate(touchMotion, events);
  EXPECT_TRUE(events.empty());
}

// SDL tells the pointer's place again as it crosses into or out of the window, also when
// another window comes and goes over it; the pointer has not moved, and the picture area
// hears nothing. A move back to an earlier place is movement.
TEST(EventTranslatorTest, MotionToWhereThePointerAlreadyIsIsNoMovement) {
  const FormLayout layout = dulvoKidneyLayout();
  EventTranslator translator(layout);
  std::vector<InputEvent> events;
  for (const auto& [x, y] : {std::pair{500, 300}, {500, 300}, {501, 300}, {501, 300}, {500, 300}}) {
    translator.translate(motion(x, y, 0), events);
  }
  ASSERT_EQ(kindsOf(events), (std::vector<std::string>{"motion", "motion", "motion"}));
  EXPECT_GT(events[1].x, events[0].x);
  EXPECT_EQ(events[2].x, events[0].x);
}

}  // namespace
}  // namespace viewer::runtime::sdl
