#include "viewer/runtime/x11/x_event_translator.h"

#include <X11/Xutil.h>

#include <array>

namespace viewer::runtime::x11 {

namespace {

// The procedures' bit for an X button; 0 for the wheel and other buttons, which are no
// presses of a mouse button to them.
std::int16_t buttonBit(unsigned int button) {
  switch (button) {
    case Button1: return kLeftButton;
    case Button2: return kMiddleButton;
    case Button3: return kRightButton;
    default: return 0;
  }
}

std::int16_t heldButtons(unsigned int state) {
  int bits = 0;
  if ((state & Button1Mask) != 0) bits |= kLeftButton;
  if ((state & Button2Mask) != 0) bits |= kMiddleButton;
  if ((state & Button3Mask) != 0) bits |= kRightButton;
  return static_cast<std::int16_t>(bits);
}

std::int16_t shiftBits(unsigned int state) {
  int bits = 0;
  if ((state & ShiftMask) != 0) bits |= kShiftKey;
  if ((state & ControlMask) != 0) bits |= kCtrlKey;
  if ((state & Mod1Mask) != 0) bits |= kAltKey;
  return static_cast<std::int16_t>(bits);
}

// Whether a key sym stands for a character outside Latin-1, which XLookupString does
// not spell: the legacy sets above Latin-1 and the Unicode key syms, not the function
// and modifier keys.
bool isOtherCharacter(KeySym sym) {
  return (sym > 0xFF && sym < 0xFE00) || (sym >= 0x01000100 && sym <= 0x0110FFFF);
}

}  // namespace

void XEventTranslator::translate(XEvent& event, std::vector<InputEvent>& into) {
  switch (event.type) {
    case KeyPress: onKey(event.xkey, into); break;
    case ButtonPress: {
      const std::int16_t button = buttonBit(event.xbutton.button);
      if (button == 0) break;
      pointer_.press(button, event.xbutton.x, event.xbutton.y,
                     static_cast<std::uint32_t>(event.xbutton.time), true, into);
      break;
    }
    case ButtonRelease: {
      const std::int16_t button = buttonBit(event.xbutton.button);
      if (button == 0) break;
      pointer_.release(button, event.xbutton.x, event.xbutton.y, into);
      break;
    }
    case MotionNotify:
      pointer_.motion(event.xmotion.x, event.xmotion.y, heldButtons(event.xmotion.state),
                      shiftBits(event.xmotion.state), into);
      break;
    default: break;
  }
}

void XEventTranslator::onKey(XKeyEvent& event, std::vector<InputEvent>& into) {
  std::array<char, 32> text{};
  KeySym sym = NoSymbol;
  // With no input method, XLookupString spells Latin-1 and the control characters:
  // Esc 27, Enter 13, Backspace 8, Tab 9, Ctrl+[ 27.
  const int count = XLookupString(&event, text.data(), static_cast<int>(text.size()), &sym, nullptr);
  for (int i = 0; i < count; ++i) {
    into.push_back(InputEvent::key(static_cast<unsigned char>(text[static_cast<std::size_t>(i)])));
  }
  if (count == 0 && isOtherCharacter(sym)) into.push_back(InputEvent::key(kUnmappableCharacter));
}

}  // namespace viewer::runtime::x11
