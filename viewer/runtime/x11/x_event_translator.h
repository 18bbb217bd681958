#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/input_event.h"
#include "viewer/runtime/core/pointer_tracker.h"
#include "viewer/runtime/core/text_key_codes.h"

namespace viewer::runtime::x11 {

using runtime::kUnmappableCharacter;

// Turns the X events of the viewer's window into the picture area's input events:
// keys as Latin-1 codes from XLookupString, control characters included; clicks and
// double-clicks judged by the server's own press times; motion, also outside the
// window while a button pressed over the drawing area is held (X's implicit grab
// reports it with out-of-range positions). The window manager's messages are the
// runtime's: they cannot wait for the pump.
class XEventTranslator {
 public:
  // For a window built from `layout`, which must outlive the translator.
  explicit XEventTranslator(const FormLayout& layout) : pointer_(layout) {}

  // Appends the input events that `event` stands for to `into`: none, or one per
  // character a key types. Key events need their display set (it maps keycodes).
  void translate(XEvent& event, std::vector<InputEvent>& into);

 private:
  static void onKey(XKeyEvent& event, std::vector<InputEvent>& into);

  PointerTracker pointer_;
};

}  // namespace viewer::runtime::x11
