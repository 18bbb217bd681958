#include "viewer/runtime/web/page_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "viewer/runtime/core/text_key_codes.h"

namespace viewer::runtime::web {

namespace {

// Keys that type a control character but that the DOM names rather than spells.
constexpr std::array<std::pair<std::string_view, std::int16_t>, 4> kNamedKeys{{
    {"Escape", 27},
    {"Enter", 13},
    {"Backspace", 8},
    {"Tab", 9},
}};

// The DOM stamps events in milliseconds from the page's start, as a double; the click
// logic reads a 32-bit millisecond clock that may wrap, as the X server's does.
std::uint32_t pressTime(double milliseconds) {
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(milliseconds)));
}

}  // namespace

std::optional<std::int16_t> domKeyCode(std::string_view key, int modifiers) {
  for (const auto& [name, code] : kNamedKeys) {
    if (key == name) return code;
  }
  // A key value is either one character or a name of several letters.
  const std::vector<std::int16_t> codes = textToKeyCodes(key);
  if (codes.size() != 1) return std::nullopt;
  // Ctrl with Alt is AltGr on some systems, which types characters of its own.
  const bool control = (modifiers & kCtrlKey) != 0 && (modifiers & kAltKey) == 0;
  if (control && key.size() == 1) {
    if (const std::optional<std::int16_t> made = controlCharacter(key.front())) return made;
  }
  return codes.front();
}

std::string typingKeyNames() {
  std::string names;
  for (const auto& [name, code] : kNamedKeys) {
    if (!names.empty()) names += ' ';
    names += name;
  }
  return names;
}

std::string domKeyValues(std::string_view codes) {
  std::string values;
  for (const char code : codes) {
    const auto* const named = std::find_if(
        kNamedKeys.begin(), kNamedKeys.end(), [code](const auto& key) { return key.second == code; });
    if (named != kNamedKeys.end()) {
      values += named->first;
    } else {
      values += code;
    }
    values += '\n';
  }
  return values;
}

std::int16_t domButton(int number) {
  switch (number) {
    case 0: return kLeftButton;
    case 1: return kMiddleButton;
    case 2: return kRightButton;
    default: return 0;
  }
}

void PageInputTranslator::translate(const PageInput& input, std::vector<InputEvent>& into) {
  switch (input.kind) {
    case PageInput::Kind::Key:
      if (const std::optional<std::int16_t> code = domKeyCode(input.key, input.modifiers)) {
        into.push_back(InputEvent::key(*code));
      }
      return;
    case PageInput::Kind::PointerDown:
      if (const std::int16_t button = domButton(input.button); button != 0) {
        pointer_.press(button, input.x, input.y, pressTime(input.timeMilliseconds), true, into);
      }
      return;
    case PageInput::Kind::PointerUp:
      if (const std::int16_t button = domButton(input.button); button != 0) {
        pointer_.release(button, input.x, input.y, into);
      }
      return;
    case PageInput::Kind::PointerMove:
      pointer_.motion(input.x, input.y, static_cast<std::int16_t>(input.buttons & 7),
                      static_cast<std::int16_t>(input.modifiers & 7), into);
      return;
  }
}

}  // namespace viewer::runtime::web
