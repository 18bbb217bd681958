// The pointer and click rules that every backend shares: the translators only hand the
// tracker presses, releases and motion in client-area pixels, so the rules are checked
// here once, with no window system in the way.
#include "viewer/runtime/core/pointer_tracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "viewer/dulvo_kidney_layout.h"

namespace viewer::runtime {
namespace {

// The window's picture area covers the whole client area, 1018 x 736 pixels from (0, 0)
// with a 2-pixel border, so its drawing area's top-left is client pixel (2, 2). A row is
// exactly 5/128 of a scale unit; the columns' singles are those worked out by hand in
// PointerToScaleTest.
constexpr float kColumn100 = 1.46773231F;
constexpr float kColumnMinus10 = -0.146773234F;  // client column -8, left of the window
constexpr float kColumn1013 = 14.8681288F;       // the last drawing column
constexpr float row(int drawingRow) { return static_cast<float>(drawingRow) * 0.0390625F; }

// One thing the window system reports, in client-area pixels.
struct Step {
  enum class Kind { Press, Release, Motion };
  Kind kind = Kind::Motion;
  int x = 0;
  int y = 0;
  std::int16_t buttons = 0;  // Press, Release: the button; Motion: those held
  std::int16_t shift = 0;    // Motion
  std::uint32_t time = 0;    // Press: when the user pressed, in milliseconds
  bool mayPair = true;       // Press
};

Step press(int x, int y, std::uint32_t time, std::int16_t button = kLeftButton) {
  return {Step::Kind::Press, x, y, button, 0, time, true};
}
// A press whose time says nothing of when the user pressed.
Step unpairablePress(int x, int y, std::uint32_t time) {
  Step step = press(x, y, time);
  step.mayPair = false;
  return step;
}
Step release(int x, int y, std::int16_t button = kLeftButton) {
  return {Step::Kind::Release, x, y, button};
}
Step motion(int x, int y, std::int16_t buttons = 0, std::int16_t shift = 0) {
  return {Step::Kind::Motion, x, y, buttons, shift};
}

// An input event as text, positions to the bit, so that a failure shows what came.
std::string describe(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Click: return "click";
    case InputEvent::Kind::DblClick: return "double-click";
    case InputEvent::Kind::Key: return "key " + std::to_string(event.keyAscii);
    case InputEvent::Kind::MouseMove: break;
  }
  std::ostringstream text;
  text << std::setprecision(9) << "move " << event.x << " " << event.y << " b" << event.button
       << " s" << event.shift;
  return text.str();
}

std::vector<std::string> describe(const std::vector<InputEvent>& events) {
  std::vector<std::string> texts;
  texts.reserve(events.size());
  for (const InputEvent& event : events) texts.push_back(describe(event));
  return texts;
}

// What a fresh tracker for the viewer's window makes of `steps`.
std::vector<InputEvent> track(const std::vector<Step>& steps) {
  const FormLayout layout = dulvoKidneyLayout();
  PointerTracker tracker(layout);
  std::vector<InputEvent> events;
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::Press:
        tracker.press(step.buttons, step.x, step.y, step.time, step.mayPair, events);
        break;
      case Step::Kind::Release: tracker.release(step.buttons, step.x, step.y, events); break;
      case Step::Kind::Motion:
        tracker.motion(step.x, step.y, step.buttons, step.shift, events);
        break;
    }
  }
  return events;
}

struct Case {
  std::string name;
  std::vector<Step> steps;
  std::vector<InputEvent> expected;
};

void expectTracked(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(track(c.steps)), describe(c.expected));
  }
}

TEST(PointerTrackerTest, APrimaryPressAndReleaseOverThePictureClickAndTwoCloseOnesDoubleClick) {
  const InputEvent click = InputEvent::click();
  const InputEvent dblClick = InputEvent::dblClick();
  expectTracked({
      {"a press and release over the drawing area", {press(500, 300, 1000), release(500, 300)},
       {click}},
      // The border belongs to the picture area: a click there is the picture's.
      {"a press and release on the border", {press(1, 1, 1000), release(1, 1)}, {click}},
      {"released off the picture area, right of it", {press(500, 300, 1000), release(1020, 300)},
       {}},
      {"released off the picture area, left of and below the window",
       {press(500, 300, 1000), release(-40, 900)}, {}},
      {"pressed off the picture area, released over it",
       {press(1020, 300, 1000), release(500, 300)}, {}},
      {"the right button", {press(500, 300, 1000, kRightButton), release(500, 300, kRightButton)},
       {}},
      {"the middle button",
       {press(500, 300, 1000, kMiddleButton), release(500, 300, kMiddleButton)}, {}},
      // The second press is the double-click; its release is no click of its own.
      {"two presses 300 ms and a pixel apart",
       {press(500, 300, 1000), release(500, 300), press(501, 301, 1300), release(501, 301)},
       {click, dblClick}},
      {"two presses exactly the double-click time apart",
       {press(500, 300, 1000), release(500, 300), press(500, 300, 1500), release(500, 300)},
       {click, dblClick}},
      {"two presses 501 ms apart",
       {press(500, 300, 1000), release(500, 300), press(500, 300, 1501), release(500, 300)},
       {click, click}},
      {"two presses 700 ms apart",
       {press(500, 300, 1000), release(500, 300), press(500, 300, 1700), release(500, 300)},
       {click, click}},
      {"two quick presses 10 pixels apart",
       {press(500, 300, 1000), release(500, 300), press(510, 300, 1100), release(510, 300)},
       {click, click}},
      {"two quick presses whose times say nothing",
       {unpairablePress(500, 300, 1000), release(500, 300), unpairablePress(500, 300, 1000),
        release(500, 300)},
       {click, click}},
      {"a third quick press starts a new pair",
       {press(500, 300, 1000), release(500, 300), press(500, 300, 1100), release(500, 300),
        press(500, 300, 1200), release(500, 300)},
       {click, dblClick, click}},
  });
}

// Motion over the drawing area is reported in scale units. Elsewhere it is reported only
// while a button pressed over the drawing area is held, so that a drag can leave the
// window and still be followed.
TEST(PointerTrackerTest, MotionCountsOverTheDrawingAreaOrWhileAButtonPressedThereIsHeld) {
  const InputEvent click = InputEvent::click();
  expectTracked({
      {"the drawing area's top-left pixel", {motion(2, 2)}, {InputEvent::move(0.0F, 0.0F)}},
      {"its bottom-right visible pixel", {motion(1015, 735)},
       {InputEvent::move(kColumn1013, row(733))}},
      {"buttons and modifiers come along", {motion(102, 52, kMiddleButton, 7)},
       {InputEvent::move(kColumn100, row(50), kMiddleButton, 7)}},
      // SDL and the browsers tell the pointer's place again where it has not moved.
      {"told again where it already is: no movement; down a row and back: two",
       {motion(102, 52), motion(102, 52), motion(102, 53), motion(102, 53), motion(102, 52)},
       {InputEvent::move(kColumn100, row(50)), InputEvent::move(kColumn100, row(51)),
        InputEvent::move(kColumn100, row(50))}},
      {"the border and off the window, no button held",
       {motion(1, 1), motion(0, 300), motion(1016, 300), motion(-40, 900)}, {}},
      {"outside, the primary button held since a press over the drawing area",
       {press(2, 2, 1000), motion(-8, -3, kLeftButton, kShiftKey)},
       {InputEvent::move(kColumnMinus10, row(-5), kLeftButton, kShiftKey)}},
      {"outside, the right button held since a press over the drawing area",
       {press(2, 2, 1000, kRightButton), motion(-8, 900, kRightButton)},
       {InputEvent::move(kColumnMinus10, row(898), kRightButton)}},
      {"outside, a button held since a press on the border",
       {press(1, 1, 1000), motion(-8, -3, kLeftButton)}, {}},
      {"outside, after the release that ended a drag out of the window",
       {press(500, 300, 1000), motion(-8, 900, kLeftButton), release(-8, 900), motion(-8, 900)},
       {InputEvent::move(kColumnMinus10, row(898), kLeftButton)}},
      {"outside, after a click", {press(2, 2, 1000), release(2, 2), motion(-8, -3)},
       {click}},
      // The buttons the motion says are held outrank the presses the tracker saw: a
      // release it never heard of must not leave a drag going.
      {"outside, pressed over the drawing area but the motion says no button is held",
       {press(2, 2, 1000), motion(-8, -3)}, {}},
      {"outside, one of two buttons pressed over the drawing area still held",
       {press(2, 2, 1000), press(2, 2, 1100, kRightButton), release(2, 2),
        motion(-8, -3, kRightButton)},
       {click, InputEvent::move(kColumnMinus10, row(-5), kRightButton)}},
  });
}

}  // namespace
}  // namespace viewer::runtime
