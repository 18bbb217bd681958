#pragma once

#include <X11/Xlib.h>

#include <cstdlib>

#include "tests/unit/x11/test_display.h"
#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/sdl/sdl_window.h"

namespace viewer::runtime::sdl {

// The private test display (no window manager), for SDL to open; null if there is none.
inline Display* sdlOnTestDisplay() {
  Display* display = x11::testDisplay();
  if (display != nullptr) setenv("DISPLAY", DisplayString(display), 1);
  return display;
}

// The viewer's window on SDL, opened at its own place on the display that
// sdlOnTestDisplay() gave SDL.
struct WindowOnTestDisplay {
  WindowOnTestDisplay() {
    const PixelGeometry geometry = pixelGeometry(layout);
    window.open(layout, geometry, {geometry.client.left, geometry.client.top});
  }

  FormLayout layout = dulvoKidneyLayout();
  SdlWindow window;
};

}  // namespace viewer::runtime::sdl
