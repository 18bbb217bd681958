#include "viewer/runtime/sdl/error_box.h"

#include <SDL.h>

namespace viewer::runtime::sdl {

void showErrorBox(const std::string& title, const std::string& message) {
  // SDL opens its own display connection for the box and fails quietly without one.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace viewer::runtime::sdl
