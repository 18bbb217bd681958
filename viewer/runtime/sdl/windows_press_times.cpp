#include "viewer/runtime/sdl/windows_press_times.h"

#include <SDL.h>
#include <windows.h>

#include "viewer/runtime/sdl/window_system.h"

namespace viewer::runtime::sdl {

namespace {

// The event type of a primary press's message time; registered when video starts.
Uint32 pressEventType = static_cast<Uint32>(-1);

// Called by SDL for each message it takes from the queue, before handing it on; the
// button event that SDL makes of it follows this one in SDL's queue. The message's time
// is the time the user pressed, however long the message then waited in the queue.
void SDLCALL notePrimaryPress(void* /*userdata*/, void* /*window*/, unsigned int message,
                              Uint64 /*wParam*/, Sint64 /*lParam*/) {
  if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return;
  if (pressEventType == static_cast<Uint32>(-1)) return;
  SDL_Event event{};
  event.user.type = pressEventType;
  event.user.code = static_cast<Sint32>(GetMessageTime());
  SDL_PushEvent(&event);
}

}  // namespace

void watchPrimaryPresses() {
  pressEventType = SDL_RegisterEvents(1);
  SDL_SetWindowsMessageHook(notePrimaryPress, nullptr);
}

void stopWatchingPrimaryPresses() { SDL_SetWindowsMessageHook(nullptr, nullptr); }

std::optional<std::uint32_t> primaryPressTime(const SDL_Event& event) {
  if (pressEventType == static_cast<Uint32>(-1) || event.type != pressEventType) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(event.user.code);
}

}  // namespace viewer::runtime::sdl
