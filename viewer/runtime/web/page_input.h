#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/input_event.h"
#include "viewer/runtime/core/pointer_tracker.h"

namespace viewer::runtime::web {

// One input record as the page forwards it from a DOM event.
struct PageInput {
  enum class Kind { Key, PointerDown, PointerUp, PointerMove };

  Kind kind = Kind::Key;
  std::string key;              // Key: the KeyboardEvent's key value, in UTF-8
  int x = 0;                    // pointer: client-area pixel column
  int y = 0;                    // pointer: client-area pixel row
  int button = 0;               // PointerDown, PointerUp: the DOM's button number
  int buttons = 0;              // pointer: the DOM's buttons held (1 primary, 2 secondary, 4 auxiliary)
  int modifiers = 0;            // 1 shift, 2 ctrl, 4 alt
  double timeMilliseconds = 0;  // the DOM event's own time stamp
};

// The character code of a DOM key value typed with `modifiers` (kShiftKey, kCtrlKey,
// kAltKey): a single character gives its single-byte code (kUnmappableCharacter beyond
// that set), or with Ctrl and no Alt the control character it makes, by the rule every
// backend follows (Ctrl+[ is Esc); Escape, Enter, Backspace and Tab give theirs; any
// other named key (Shift, ArrowUp, F5, Dead...) gives nothing.
std::optional<std::int16_t> domKeyCode(std::string_view key, int modifiers = 0);

// The DOM's names of the keys that type a character of their own (Escape, Enter...),
// separated by spaces: the page passes these and the single characters to the program,
// and leaves every other named key to the browser.
std::string typingKeyNames();

// The DOM key values of `codes` (a named key where the DOM names it: 27 is Escape), each
// followed by a line break.
std::string domKeyValues(std::string_view codes);

// Our button bit (kLeftButton, kRightButton, kMiddleButton) for the DOM's button number,
// or 0 for buttons the picture area does not know (back, forward).
std::int16_t domButton(int number);

// Turns the page's input records into the picture area's input events, with the
// pointer and click logic that every backend shares.
class PageInputTranslator {
 public:
  // Translates for a window built from `layout`, which must outlive the translator.
  explicit PageInputTranslator(const FormLayout& layout) : pointer_(layout) {}

  // Appends the input events that `input` stands for to `into`: none or one.
  void translate(const PageInput& input, std::vector<InputEvent>& into);

 private:
  PointerTracker pointer_;
};

}  // namespace viewer::runtime::web
