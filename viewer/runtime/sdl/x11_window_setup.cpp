/*
 * Passes window requests straight to Xlib, over the connection and window that SDL already holds.
 * Each operation fetches both handles from SDL again and, when SDL runs on something other than
 * X11, does nothing or returns nullopt.
 */
#include "viewer/runtime/sdl/x11_window_setup.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "viewer/runtime/x11/window_hints.h"

namespace viewer::runtime::sdl {

namespace {

bool x11Handles(SDL_Window& window, Display*& display, Window& xWindow) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which layout of the struct the caller was built with, so it
  // must be set before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xWindow = info.info.x11.window;
  return true;
}

}  // namespace

void applyFixedDialogFrame(SDL_Window& window, int width, int height) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Handles(window, display, xWindow)) return;
  x11::setFixedDialogDecorations(display, xWindow);
  x11::setFixedSizeAt(display, xWindow, width, height);
  XFlush(display);
}

std::optional<PlacementSeen> lookAtPlacement(SDL_Window& window) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (!x11Handles(window, display, xWindow)) return std::nullopt;
  return x11::lookAtPlacement(display, xWindow);
}

void requestClientOrigin(SDL_Window& window, ScreenPoint to) {
  Display* display = nullptr;
  Window xWindow = 0;
  if (x11Handles(window, display, xWindow)) x11::requestClientOrigin(display, xWindow, to);
}

void syncWithDisplay(SDL_Window& window) {
  Display* display = nullptr;
  Window xWindow = 0;
  // Unlike XFlush, this waits until the server has handled every request sent; False keeps the
  // queued events for SDL to read.
  if (x11Handles(window, display, xWindow)) XSync(display, False);
}

}  // namespace viewer::runtime::sdl
