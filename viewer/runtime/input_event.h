#pragma once

#include <cstdint>

#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime {

// One input event for the picture area, whichever backend or script it comes from. A
// close request is not one: it ends the program before any later input runs, so every
// window reports it as news for the runtime core (WindowNews), not through the pump.
struct InputEvent {
  // Key, not KeyPress: Xlib defines that name as a macro.
  enum class Kind { Key, Click, DblClick, MouseMove };

  Kind kind = Kind::Click;
  std::int16_t keyAscii = 0;  // Key: the character code
  std::int16_t button = 0;    // MouseMove: buttons held (1 left, 2 right, 4 middle)
  std::int16_t shift = 0;     // MouseMove: modifier keys held (1 shift, 2 ctrl, 4 alt)
  float x = 0;                // MouseMove: position in the picture area's scale units
  float y = 0;

  static InputEvent key(std::int16_t keyAscii) { return {Kind::Key, keyAscii}; }
  static InputEvent click() { return {Kind::Click}; }
  static InputEvent dblClick() { return {Kind::DblClick}; }
  static InputEvent move(float x, float y, std::int16_t button = 0, std::int16_t shift = 0) {
    return {Kind::MouseMove, 0, button, shift, x, y};
  }
};

// Runs the event procedure that `event` stands for.
void deliver(InputEvent event, EventProcedures& procedures);

}  // namespace viewer::runtime
