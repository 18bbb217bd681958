#pragma once

#include <X11/Xlib.h>

#include "viewer/runtime/core/placement_keeper.h"

namespace viewer::runtime::xlib {

// A dialog frame with a title and a close button only (_MOTIF_WM_HINTS): no resize,
// minimize or maximize, and no window-menu icon.
void setFixedDialogDecorations(Display* display, Window window);

// A fixed size of `width` x `height`, placed by the program (USPosition), with
// StaticGravity so that the window manager puts the client area itself, not its frame,
// at the window's place.
void setFixedSizeAt(Display* display, Window window, int width, int height);

// The window has been mapped: with no window manager to give it the focus, it takes it
// now that it can hold it.
void takeFocusWithoutManager(Display* display, Window window);

// Maps the window again where a window manager runs but, as `seen` shows, has not taken
// it in: a manager that was still starting dropped its map request.
void mapAgainIfDropped(Display* display, Window window, const PlacementSeen& seen);

// Where the window's client area is and what the window manager has done with it.
PlacementSeen lookAtPlacement(Display* display, Window window);

// Asks for the client area's top-left corner at `to`: the window manager moves the
// window so (StaticGravity), or the server does where no manager runs.
void requestClientOrigin(Display* display, Window window, ScreenPoint to);

// Asks the window manager for the same in the EWMH message (_NET_MOVERESIZE_WINDOW),
// where it takes that message; otherwise asks nothing.
void askManagerForClientOrigin(Display* display, Window window, ScreenPoint to);

}  // namespace viewer::runtime::xlib
