#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "viewer/runtime/core/placement_keeper.h"

// What the SDL backend must do for itself on each window system, where SDL offers no
// API for it or does it otherwise than the viewer needs. x11_window_system.cpp serves X
// (and, through it, the Linux build); on Windows, windows_window_system.cpp,
// windows_press_times.cpp and windows_code_page.cpp do.
namespace viewer::runtime::sdl {

// The window's own requests that must not fail, where the window system tells of a
// failure only after the call that made it (X's errors come later, tagged with their
// request's serial): watched, so that such a failure still ends the program as the
// runtime error it is. Elsewhere a failure comes back from the SDL call itself, and
// watching is only running the calls.
class OwnWindowRequests {
 public:
  OwnWindowRequests() = default;
  virtual ~OwnWindowRequests() = default;
  OwnWindowRequests(const OwnWindowRequests&) = delete;
  OwnWindowRequests& operator=(const OwnWindowRequests&) = delete;

  // Runs `operation`, SDL calls on the window, as one watched operation: an error on any
  // request it made is `what` failing ("Picture1 could not show its picture").
  virtual void watch(const char* what, const std::function<void()>& operation) {
    static_cast<void>(what);
    operation();
  }
  // Throws RuntimeError for a watched operation whose failure has been told; reads
  // nothing from the window system.
  virtual void throwIfFailed() {}
};

// The watch over `window`'s own requests, on its window system's connection.
std::unique_ptr<OwnWindowRequests> watchOwnRequests(SDL_Window& window);

// Fixes, on a window not yet shown, a dialog frame with a close button only and a fixed
// size, with the client area at the window's place. On X: _MOTIF_WM_HINTS, size hints
// and StaticGravity; on Windows: the window's styles, its frame fitted around the
// client area again.
void applyFixedDialogFrame(SDL_Window& window, int width, int height);

// Shows the window, raised and holding the keyboard focus. On X it is mapped without
// waiting for the server's word that it is on screen: SDL_ShowWindow waits for that
// word without end, and a window manager that is still starting may drop the request
// that would bring it (see showAgainIfDropped). The word comes as SDL's shown event.
void showWindow(SDL_Window& window);

// The window is on screen: where no window manager gives it the focus, it takes it.
void takeFocusOnceShown(SDL_Window& window);

// Shows the window again where a window manager runs but, as `seen` shows, has not taken
// it in: a manager that was still starting dropped its map request. Nothing where the
// platform places windows its own way.
void showAgainIfDropped(SDL_Window& window, const PlacementSeen& seen);

// Where the window's client area is and what the window manager has done with it;
// nothing where the platform places windows its own way (anything but X).
std::optional<PlacementSeen> lookAtPlacement(SDL_Window& window);

// Asks for the client area's top-left corner at `to`: the window manager moves the
// window so (StaticGravity), or the server does where no manager runs.
void requestClientOrigin(SDL_Window& window, ScreenPoint to);

// Asks the window manager for the same in a message of its own, where it takes one
// (on X: _NET_MOVERESIZE_WINDOW); otherwise asks nothing.
void askManagerForClientOrigin(SDL_Window& window, ScreenPoint to);

// Sends everything queued to the display server and waits until it has handled it.
void syncWithDisplay(SDL_Window& window);

// The time, in the window system's milliseconds, at which the user pressed the primary
// button, when `event` is the window system's own record of such a press (queued by SDL
// just ahead of its button event); nothing for any other event.
std::optional<std::uint32_t> primaryPressTime(const SDL_Event& event);

// Whether `event` is the window system's own record that `window` was destroyed (by
// another program: the runtime never destroys its window while it runs).
bool destroysWindow(const SDL_Event& event, SDL_Window& window);

// The codes, in the platform's single-byte character set, of the characters in UTF-8
// `text` as SDL reports typed text.
std::vector<std::int16_t> typedKeyCodes(std::string_view text);

}  // namespace viewer::runtime::sdl
