#pragma once

namespace viewer::runtime::sdl {

// Whether the Wayland display that WAYLAND_DISPLAY names answers and offers a seat (a
// keyboard or pointer). SDL 2.26 cannot start its Wayland driver without one: it
// crashes inside SDL_Init, so a session without a seat is not offered to it.
bool waylandOffersSeat();

}  // namespace viewer::runtime::sdl
