#pragma once

#include <string>

namespace viewer::runtime::x11 {

// Shows `message` in a small box of our own titled `title`, with an OK button, and
// waits until it is dismissed: OK, Enter, Esc or the close box. Returns at once where no
// display can be opened (the message is on standard error already).
void showErrorBox(const std::string& title, const std::string& message);

}  // namespace viewer::runtime::x11
