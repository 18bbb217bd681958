#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "viewer/runtime/core/platform_window.h"
#include "viewer/runtime/sdl/event_translator.h"
#include "viewer/runtime/sdl/sdl_handles.h"
#include "viewer/runtime/sdl/video_subsystem.h"
#include "viewer/runtime/sdl/window_system.h"

namespace viewer::runtime::sdl {

// The window on SDL2: one fixed-size window drawn through its window surface. What SDL
// reports that cannot wait for the pump it learns as SDL queues it, whichever reading
// queued it.
class SdlWindow final : public PlatformWindow {
 public:
  // Starts SDL video; throws RuntimeError when no display can be opened.
  SdlWindow();
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Builds the window hidden, sets it up completely, then shows it with the focus.
  void open(const FormLayout& layout, const PixelGeometry& geometry, ScreenPoint at) override;
  std::optional<PlacementSeen> lookAtPlacement() override;
  void requestClientOrigin(ScreenPoint to) override;
  void askManagerForClientOrigin(ScreenPoint to) override;
  void placementSettled(const PlacementSeen& seen) override;
  // The window surface holds the whole client area: a new picture paints it all.
  void paintPicture(const PictureRef& picture) override;
  void paintAll(const PictureRef& picture) override;
  void readWithoutInput() override;
  // Reads the display once; the pump takes only the events queued then.
  void startPump() override;
  bool nextInput(std::vector<InputEvent>& into) override;
  // Throws RuntimeError for a request of the window's own that the window system has
  // since told us failed.
  void throwIfFailed() override;
  // Hides the window and waits until the display server has taken it away.
  void hide() override;

 private:
  static int SDLCALL noteQueuedEvent(void* window, SDL_Event* event);
  void paint(const PictureRef& picture);

  VideoSubsystem video_;
  FormLayout layout_;
  PixelGeometry geometry_;
  WindowHandle window_;
  std::unique_ptr<OwnWindowRequests> ownRequests_;  // of window_, gone before it
  std::optional<EventTranslator> translator_;
  int waiting_ = 0;  // events the pump still has to go through
};

}  // namespace viewer::runtime::sdl
