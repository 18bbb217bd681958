#pragma once

namespace viewer::runtime::xlib {

// Installs the process-wide X error handlers: a protocol error goes to OwnRequests,
// which keeps those of the program's own operations and ignores the rest (a window
// manager or another program can provoke them at any time); a lost display connection
// ends the program with a message and status 1, because Xlib does not let its handler
// return.
void installXErrorHandlers();

}  // namespace viewer::runtime::xlib
