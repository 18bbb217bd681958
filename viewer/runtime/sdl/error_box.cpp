#include "viewer/runtime/sdl/error_box.h"

#include <SDL.h>

#include <string_view>

#include "viewer/runtime/sdl/sdl_handles.h"

namespace viewer::runtime::sdl {

void showErrorBox(const std::string& title, const std::string& message) {
  // Given no parent window, SDL tries its Wayland box first, which runs a separate
  // program; the program starts none. The box is shown on X only, with a hidden parent
  // window that ties it to SDL's own X box. Elsewhere the message on standard error is
  // all there is.
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") {
    const WindowHandle parent(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN));
    if (parent) {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                               parent.get());
    }
  }
  if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace viewer::runtime::sdl
