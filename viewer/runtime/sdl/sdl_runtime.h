#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "viewer/runtime/sdl/event_translator.h"
#include "viewer/runtime/placement_keeper.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/steady_pacer.h"
#include "viewer/runtime/sdl/sdl_handles.h"
#include "viewer/runtime/sdl/video_subsystem.h"
#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime::sdl {

// The window runtime on SDL2: one fixed-size window drawn through its window surface.
class SdlRuntime final : public WindowRuntime {
 public:
  // Starts SDL video; throws RuntimeError when no display can be opened.
  SdlRuntime();
  ~SdlRuntime() override;
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  // Builds the window hidden, sets it up completely, then shows it with the focus.
  void showWindow(const FormLayout& layout) override;
  // Keeps the reference and paints it at once when it is a new one.
  void setPicture(const PictureRef& picture) override;
  // Handles every event waiting now, never blocks, repaints only when needed.
  // A close request, the window destroyed or a termination signal throws
  // ProgramEnd{0}.
  void doEvents(EventProcedures& procedures) override;
  // What the watch inside a count does, and nothing more.
  void keepWindowAlive() override;
  // Hides the window and waits until the display server has taken it away.
  void hideWindow() override;
  // Paces busy counts, and watches meanwhile for what must not wait for the pump.
  CountPacer& pacer() override { return pacer_; }

 private:
  // Sees every event as SDL queues it, whether the pump or the watch read it.
  static int SDLCALL noteQueuedEvent(void* runtime, SDL_Event* event);
  void openWindowAt(ScreenPoint at);
  void createWindow(ScreenPoint at);
  void keepPlacement();
  void endIfRequested() const;
  void paint();

  VideoSubsystem video_;
  FormLayout layout_;
  PixelGeometry geometry_;
  WindowHandle window_;
  std::optional<EventTranslator> translator_;
  std::vector<InputEvent> events_;  // translated from one SDL event, kept for its capacity
  std::optional<PlacementKeeper> placement_;
  PictureRef picture_;
  bool needsPaint_ = false;      // the window was exposed, restored or resized
  bool closeRequested_ = false;  // the window's close box, or the window manager
  bool windowDestroyed_ = false;  // by another program: nothing is left to show
  SteadyPacer pacer_{[this] { keepWindowAlive(); }};
};

}  // namespace viewer::runtime::sdl
