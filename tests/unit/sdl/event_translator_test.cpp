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
      case InputEvent::Kind::Close: kinds.emplace_back("close"); break;
    }
  }
  return kinds;
}

// A primary press or release over the drawing area, stamped `readAt` by SDL.
SDL_Event button(Uint32 type, Uint32 readAt) {
  SDL_Event event{};
  event.button.type = type;
  event.button.timestamp = readAt;
  event.button.button = SDL_BUTTON_LEFT;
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

}  // namespace
}  // namespace viewer::runtime::sdl

namespace viewer::runtime::sdl {
namespace {

SDL_Event keyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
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
TEST(EventTranslatorTest, TurnsKeysTextMotionAndCloseRequestsIntoInputEvents) {
  const FormLayout layout = dulvoKidneyLayout();
  EventTranslator translator(layout);
  std::vector<InputEvent> events;
  translator.translate(keyDown(SDLK_ESCAPE), events);
  translator.translate(keyDown(SDLK_a), events);  // comes as text instead
  translator.translate(typed("+\xC3\xA9"), events);
  translator.translate(motion(2, 2, 0), events);        // the drawing area's first pixel
  translator.translate(motion(1, 1, 0), events);        // the border: nothing
  translator.translate(motion(1015, 30, SDL_BUTTON_LMASK), events);
  translator.translate(windowEvent(SDL_WINDOWEVENT_EXPOSED), events);  // painting only
  translator.translate(windowEvent(SDL_WINDOWEVENT_CLOSE), events);
  ASSERT_EQ(kindsOf(events),
            (std::vector<std::string>{"key", "key", "key", "motion", "motion", "close"}));
  EXPECT_EQ(events[0].keyAscii, 27);
  EXPECT_EQ(events[1].keyAscii, '+');
  EXPECT_EQ(events[2].keyAscii, 233);
  EXPECT_EQ(events[3].x, 0.0F);
  EXPECT_EQ(events[3].y, 0.0F);
  EXPECT_EQ(events[3].button, 0);
  EXPECT_FLOAT_EQ(events[4].x, 14.868129F);
  EXPECT_EQ(events[4].y, 28 * 0.0390625F);
  EXPECT_EQ(events[4].button, 1);
}

}  // namespace
}  // namespace viewer::runtime::sdl
