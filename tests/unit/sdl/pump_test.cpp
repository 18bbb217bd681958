// The SDL window's pump takes only the events queued as it starts: under a stream of
// input that never pauses, a pump that took each event as it came would never end. On a
// private Xvfb with no window manager.
// GoogleTest first: Xlib defines None, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "tests/unit/sdl/window_on_test_display.h"

namespace viewer::runtime::sdl {
namespace {

// Pointer motion over the drawing area, at a place of its own: each is a movement.
void queueMotion(int x) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = 300;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The input events of one whole pump.
std::vector<InputEvent> pump(SdlWindow& window) {
  window.startPump();
  std::vector<InputEvent> events;
  while (window.nextInput(events)) {
  }
  return events;
}

TEST(SdlPumpTest, APumpTakesOnlyTheEventsQueuedAsItStarts) {
  ASSERT_NE(sdlOnTestDisplay(), nullptr);
  WindowOnTestDisplay opened;
  SdlWindow& window = opened.window;
  // What the window's own showing queued is taken first.
  for (int i = 0; i < 3; ++i) pump(window);

  for (int x = 100; x < 103; ++x) queueMotion(x);
  window.startPump();
  std::vector<InputEvent> first;
  ASSERT_TRUE(window.nextInput(first));
  // Two more come while the pump runs the first one's procedure.
  queueMotion(200);
  queueMotion(201);
  while (window.nextInput(first)) {
  }
  EXPECT_EQ(first.size(), 3U) << "the pump took what came after it began";
  EXPECT_EQ(pump(window).size(), 2U) << "the next pump takes what came meanwhile";
}

}  // namespace
}  // namespace viewer::runtime::sdl
