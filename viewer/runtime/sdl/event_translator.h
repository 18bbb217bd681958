#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/input_event.h"
#include "viewer/runtime/core/pointer_tracker.h"

namespace viewer::runtime::sdl {

// Turns SDL events into the picture area's input events.
class EventTranslator {
 public:
  // Translates for a window built from `layout`, which must outlive the translator.
  explicit EventTranslator(const FormLayout& layout) : pointer_(layout) {}

  // Appends the input events that `event` stands for to `into`: none, one, or (typed
  // text) several.
  void translate(const SDL_Event& event, std::vector<InputEvent>& into);

 private:
  void onKeyDown(const SDL_KeyboardEvent& event, std::vector<InputEvent>& into);
  static void onText(const SDL_TextInputEvent& event, std::vector<InputEvent>& into);
  void onSystemEvent(const SDL_Event& event);
  void onButtonDown(const SDL_MouseButtonEvent& event, std::vector<InputEvent>& into);
  void onButtonUp(const SDL_MouseButtonEvent& event, std::vector<InputEvent>& into);
  void onMotion(const SDL_MouseMotionEvent& event, std::vector<InputEvent>& into);

  PointerTracker pointer_;
  std::optional<std::uint32_t> pressTime_;  // server time of the last primary press read
  std::optional<std::uint32_t> lastReadTime_;  // SDL's time of the last press without one
  Uint16 modifiers_ = KMOD_NONE;  // as of the last key event read
};

}  // namespace viewer::runtime::sdl
