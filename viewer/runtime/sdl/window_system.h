#pragma once

#include <SDL.h>

#include <optional>

#include "viewer/runtime/placement_keeper.h"

namespace viewer::runtime::sdl {

// Fixes what SDL offers no API for, on a window not yet shown: a dialog frame with a
// close button only (_MOTIF_WM_HINTS), a fixed size, and StaticGravity so that the
// window manager puts the client area itself, not the frame, at the window's place.
// Does nothing outside X11.
void applyFixedDialogFrame(SDL_Window& window, int width, int height);

// Where the window's client area is and what the window manager has done with it;
// nothing outside X11.
std::optional<PlacementSeen> lookAtPlacement(SDL_Window& window);

// Asks for the client area's top-left corner at `to`: the window manager moves the
// window so (StaticGravity), or the server does where no manager runs.
void requestClientOrigin(SDL_Window& window, ScreenPoint to);

// Sends everything queued to the display server and waits until it has handled it.
void syncWithDisplay(SDL_Window& window);

}  // namespace viewer::runtime::sdl
