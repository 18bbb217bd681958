/*
 * Runs weston on its headless or X11 backend with a socket and runtime directory of its own. The
 * constructor makes the folders, spawns weston and waits for its socket to appear; with XWayland
 * it then also waits for the X display in the log. waylandVariables hands clients what they need
 * to find that socket. If a wait throws, destroying weston_ stops the process group.
 */
#include "tests/support/weston_session.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "tests/support/compositor_start.h"
#include "tests/support/polling.h"

namespace testkit {

namespace {

constexpr std::chrono::milliseconds kStartTimeout{15000};

const char* backendModule(WestonSession::Backend backend) {
  return backend == WestonSession::Backend::InsideX ? "--backend=x11-backend.so"
                                                    : "--backend=headless-backend.so";
}

}  // namespace

WestonSession::WestonSession(const std::string& workDirectory, Backend backend,
                             const std::string& hostDisplay)
    : runtimeDirectory_(workDirectory + "/weston-runtime"),
      socketName_("weston-" + std::to_string(getpid())) {
  makeCompositorFolders(runtimeDirectory_);
  const std::string log = workDirectory + "/weston.log";
  std::vector<std::string> argv{"/usr/bin/weston", backendModule(backend),
                                "--socket=" + socketName_, "--width=1024", "--height=768",
                                "--idle-time=0", "--no-config", "--log=" + log};
  if (backend == Backend::HeadlessWithXwayland) argv.emplace_back("--xwayland");
  if (backend == Backend::InsideX) argv.emplace_back("--use-pixman");
  std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + runtimeDirectory_};
  // `hostDisplay` matters to the InsideX backend alone, where it replaces an inherited DISPLAY.
  if (backend == Backend::InsideX) environment.push_back("DISPLAY=" + hostDisplay);
  weston_ = std::make_unique<ChildProcess>(ChildOptions{
      argv, environment, workDirectory + "/weston.out", workDirectory + "/weston.err",
      std::nullopt, {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"}});
  const std::string socket = runtimeDirectory_ + "/" + socketName_;
  // The socket file is the sign that weston is up, since it creates the file itself under the name
  // passed with --socket.
  if (!waitUntil([&] { return std::filesystem::exists(socket); }, kStartTimeout)) {
    throw std::runtime_error("weston did not come up: " + readFile(log));
  }
  // Without XWayland there is no display to wait for, and xDisplayName_ stays empty. With it, this
  // second wait has its own 15 seconds.
  if (backend != Backend::HeadlessWithXwayland) return;
  xDisplayName_ =
      xDisplayNamedInLog(log, "xserver listening on display ", "weston", kStartTimeout);
}

WestonSession::~WestonSession() { weston_.reset(); }

// The entries have the NAME=value form that ChildOptions::environment takes.
std::vector<std::string> WestonSession::waylandVariables() const {
  return {"WAYLAND_DISPLAY=" + socketName_, "XDG_RUNTIME_DIR=" + runtimeDirectory_};
}

}  // namespace testkit
