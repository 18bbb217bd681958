#include "viewer/runtime/sdl/event_dispatcher.h"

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

// Writes down which click procedures ran, in order.
class ClickRecorder final : public EventProcedures {
 public:
  void Picture1_KeyPress(std::int16_t& /*KeyAscii*/) override {}
  void Picture1_Click() override { calls.emplace_back("click"); }
  void Picture1_DblClick() override { calls.emplace_back("double-click"); }
  void Picture1_MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& /*X*/,
                          float& /*Y*/) override {}
  std::vector<std::string> calls;
};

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

TEST(EventDispatcherTest, DoubleClicksGoByTheUsersPressTimesNeverByWhenTheyWereRead) {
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
    EventDispatcher dispatcher(layout);
    ClickRecorder procedures;
    for (const UserClick& click : c.clicks) {
      if (click.pressedAt) {
        const ServerPress press(*click.pressedAt);
        dispatcher.dispatch(press.event, procedures);
      }
      dispatcher.dispatch(button(SDL_MOUSEBUTTONDOWN, click.readAt), procedures);
      dispatcher.dispatch(button(SDL_MOUSEBUTTONUP, click.readAt), procedures);
    }
    EXPECT_EQ(procedures.calls, c.expected);
  }
}

}  // namespace
}  // namespace viewer::runtime::sdl
