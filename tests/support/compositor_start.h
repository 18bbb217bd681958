#pragma once

#include <chrono>
#include <string>

namespace testkit {

// Makes `path` a private runtime folder (XDG_RUNTIME_DIR) for a compositor, and the
// folder of X sockets that its XWayland needs: XWayland fails if no X server has made it.
void makeCompositorFolders(const std::string& path);

// Waits until `log` has `lead` followed by the X display of the compositor's XWayland
// (":N"), and returns that name. Throws, with the log, if none comes within `timeout`.
std::string xDisplayNamedInLog(const std::string& log, const std::string& lead,
                               const std::string& compositor, std::chrono::milliseconds timeout);

}  // namespace testkit
