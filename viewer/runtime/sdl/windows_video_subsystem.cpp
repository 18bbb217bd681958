// The SDL video subsystem on Windows, where no X or Wayland display is to be chosen.
#include <SDL.h>

#include "viewer/runtime/runtime_error.h"
#include "viewer/runtime/sdl/video_subsystem.h"
#include "viewer/runtime/sdl/windows_press_times.h"
#include "viewer/runtime/core/termination_signals.h"

namespace viewer::runtime::sdl {

VideoSubsystem::VideoSubsystem() {
  // The viewer has no business outside its window: the screen saver must work as if it
  // were not running (SDL would hold it off by default).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  catchTerminationSignals();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw RuntimeError("cannot open the window", SDL_GetError());
  }
  watchPrimaryPresses();
}

VideoSubsystem::~VideoSubsystem() {
  stopWatchingPrimaryPresses();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace viewer::runtime::sdl
