#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/sdl/click_tracker.h"
#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime::sdl {

// Turns SDL events into calls of the picture area's event procedures.
class EventDispatcher {
 public:
  // Dispatches for a window built from `layout`, which must outlive the dispatcher.
  explicit EventDispatcher(const FormLayout& layout)
      : layout_(layout), pictureArea_(pixelGeometry(layout).pictureArea) {}

  // Calls the procedures that `event` stands for. Throws ProgramEnd{0} on a close
  // request.
  void dispatch(const SDL_Event& event, EventProcedures& procedures);

 private:
  void onKeyDown(const SDL_KeyboardEvent& event, EventProcedures& procedures);
  static void onText(const SDL_TextInputEvent& event, EventProcedures& procedures);
  void onSystemEvent(const SDL_SysWMEvent& event);
  void onButtonDown(const SDL_MouseButtonEvent& event, EventProcedures& procedures);
  void onButtonUp(const SDL_MouseButtonEvent& event, EventProcedures& procedures);
  void onMotion(const SDL_MouseMotionEvent& event, EventProcedures& procedures);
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
