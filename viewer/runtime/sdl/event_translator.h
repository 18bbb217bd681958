#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/sdl/click_tracker.h"
#include "viewer/runtime/input_event.h"

namespace viewer::runtime::sdl {

// Turns SDL events into the picture area's input events.
class EventTranslator {
 public:
  // Translates for a window built from `layout`, which must outlive the translator.
  explicit EventTranslator(const FormLayout& layout)
      : layout_(layout), pictureArea_(pixelGeometry(layout).pictureArea) {}

  // Appends the input events that `event` stands for to `into`: none, one, or (typed
  // text) several.
  void translate(const SDL_Event& event, std::vector<InputEvent>& into);

 private:
  void onKeyDown(const SDL_KeyboardEvent& event, std::vector<InputEvent>& into);
  static void onText(const SDL_TextInputEvent& event, std::vector<InputEvent>& into);
  void onSystemEvent(const SDL_SysWMEvent& event);
  void onButtonDown(const SDL_MouseButtonEvent& event, std::vector<InputEvent>& into);
  void onButtonUp(const SDL_MouseButtonEvent& event, std::vector<InputEvent>& into);
  void onMotion(const SDL_MouseMotionEvent& event, std::vector<InputEvent>& into);
  bool overPictureArea(int x, int y) const;
  bool overDrawingArea(int x, int y) const;

  const FormLayout& layout_;
  PixelRect pictureArea_;  // in the client area
  ClickTracker clicks_;
  std::optional<std::uint32_t> pressTime_;  // server time of the last primary press read
  std::optional<std::uint32_t> lastReadTime_;  // SDL's time of the last press without one
  bool clickPending_ = false;  // a first primary press waits for its release
  Uint32 heldButtons_ = 0;     // SDL button mask, as of the last button event read
  bool captured_ = false;      // a button pressed over the drawing area is still held
  Uint16 modifiers_ = KMOD_NONE;  // as of the last key event read
};

}  // namespace viewer::runtime::sdl
