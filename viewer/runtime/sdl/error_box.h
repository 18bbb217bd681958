#pragma once

#include <string>

namespace viewer::runtime::sdl {

// Shows an error message box and waits until it is dismissed, when a display can be
// reached; otherwise does nothing (the caller has printed the message already).
void showErrorBox(const std::string& title, const std::string& message);

}  // namespace viewer::runtime::sdl
