#pragma once

namespace viewer::runtime::x11 {

// Installs the process-wide X error handlers: protocol errors, which a window manager
// or another program can provoke at any time, are ignored; a lost display connection
// ends the program with a message and status 1, because Xlib does not let its handler
// return.
void installXErrorHandlers();

}  // namespace viewer::runtime::x11
