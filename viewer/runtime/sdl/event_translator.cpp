#include "viewer/runtime/sdl/event_translator.h"

#include "viewer/runtime/sdl/key_codes.h"
#include "viewer/runtime/sdl/window_system.h"

namespace viewer::runtime::sdl {

namespace {

// Button state as the event procedures number it.
std::int16_t buttonBits(Uint32 sdlState) {
  int bits = 0;
  if ((sdlState & SDL_BUTTON_LMASK) != 0) bits |= kLeftButton;
  if ((sdlState & SDL_BUTTON_RMASK) != 0) bits |= kRightButton;
  if ((sdlState & SDL_BUTTON_MMASK) != 0) bits |= kMiddleButton;
  return static_cast<std::int16_t>(bits);
}

std::int16_t buttonBit(Uint8 sdlButton) {
  return buttonBits(sdlButton <= 32 ? SDL_BUTTON(sdlButton) : 0);
}

std::int16_t shiftBits(Uint16 modifiers) {
  int bits = 0;
  if ((modifiers & KMOD_SHIFT) != 0) bits |= kShiftKey;
  if ((modifiers & KMOD_CTRL) != 0) bits |= kCtrlKey;
  if ((modifiers & KMOD_ALT) != 0) bits |= kAltKey;
  return static_cast<std::int16_t>(bits);
}

}  // namespace

void EventTranslator::translate(const SDL_Event& event, std::vector<InputEvent>& into) {
  switch (event.type) {
    case SDL_KEYDOWN: onKeyDown(event.key, into); break;
    case SDL_KEYUP: modifiers_ = event.key.keysym.mod; break;
    case SDL_TEXTINPUT: onText(event.text, into); break;
    case SDL_MOUSEBUTTONDOWN: onButtonDown(event.button, into); break;
    case SDL_MOUSEBUTTONUP: onButtonUp(event.button, into); break;
    case SDL_MOUSEMOTION: onMotion(event.motion, into); break;
    default: onSystemEvent(event); break;
  }
}

void EventTranslator::onKeyDown(const SDL_KeyboardEvent& event, std::vector<InputEvent>& into) {
  modifiers_ = event.keysym.mod;
  // Text input leaves out control characters, so these keys are taken from key-downs.
  if (const std::optional<std::int16_t> code = controlKeyCode(event.keysym.sym, event.keysym.mod)) {
    into.push_back(InputEvent::key(*code));
  }
}

void EventTranslator::onText(const SDL_TextInputEvent& event, std::vector<InputEvent>& into) {
  for (const std::int16_t code : typedKeyCodes(event.text)) into.push_back(InputEvent::key(code));
}

// SDL stamps events with the time it read them; the press time that the user made
// comes only from the window system's own record of the press, which SDL queues just
// ahead of its own button event.
void EventTranslator::onSystemEvent(const SDL_Event& event) {
  if (const std::optional<std::uint32_t> pressedAt = primaryPressTime(event)) {
    pressTime_ = *pressedAt;
  }
}

void EventTranslator::onButtonDown(const SDL_MouseButtonEvent& event,
                                   std::vector<InputEvent>& into) {
  if (event.which == SDL_TOUCH_MOUSEID) return;
  if (event.button != SDL_BUTTON_LEFT) {
    pointer_.press(buttonBit(event.button), event.x, event.y, event.timestamp, false, into);
    return;
  }
  // Without the display server's own time (Wayland), SDL stamps a press with the time
  // it read it. Presses read together then carry one time however far apart the user
  // made them, so they never pair: two slow clicks must never end the program.
  const bool serverTime = pressTime_.has_value();
  const bool readApart = !lastReadTime_ || *lastReadTime_ != event.timestamp;
  const std::uint32_t time = pressTime_.value_or(event.timestamp);
  pressTime_.reset();
  lastReadTime_ = serverTime ? std::nullopt : std::optional<std::uint32_t>(event.timestamp);
  pointer_.press(kLeftButton, event.x, event.y, time, serverTime || readApart, into);
}

void EventTranslator::onButtonUp(const SDL_MouseButtonEvent& event,
                                 std::vector<InputEvent>& into) {
  if (event.which == SDL_TOUCH_MOUSEID) return;
  pointer_.release(buttonBit(event.button), event.x, event.y, into);
}

void EventTranslator::onMotion(const SDL_MouseMotionEvent& event,
                               std::vector<InputEvent>& into) {
  if (event.which == SDL_TOUCH_MOUSEID) return;
  pointer_.motion(event.x, event.y, buttonBits(event.state), shiftBits(modifiers_), into);
}

}  // namespace viewer::runtime::sdl
