/*
 * Runs mutter headless under its own D-Bus session and gathers what an X client needs to connect:
 * the display name and the cookie file. The constructor makes the folders, spawns the process,
 * waits for the display in the log, then looks for the cookie. If a later step throws, destroying
 * mutter_ still stops the process group.
 */
#include "tests/support/mutter_session.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "tests/support/compositor_start.h"

namespace testkit {

namespace {

constexpr std::chrono::milliseconds kStartTimeout{20000};

}  // namespace

MutterWaylandSession::MutterWaylandSession(const std::string& workDirectory) {
  const std::string runtimeDirectory = workDirectory + "/mutter-runtime";
  makeCompositorFolders(runtimeDirectory);
  // The display name is read from mutter's standard error, so this path is handed over as
  // errorPath below.
  const std::string log = workDirectory + "/mutter.log";
  mutter_ = std::make_unique<ChildProcess>(ChildOptions{
      {"/usr/bin/dbus-run-session", "--", "/usr/bin/mutter", "--wayland", "--headless",
       "--virtual-monitor", "1024x768", "--wayland-display=mutter-" + std::to_string(getpid())},
      {"XDG_RUNTIME_DIR=" + runtimeDirectory, "HOME=" + workDirectory + "/home", "NO_AT_BRIDGE=1"},
      workDirectory + "/mutter.out",
      log,
      std::nullopt,
      {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY", "XAUTHORITY"}});
  xDisplayName_ =
      xDisplayNamedInLog(log, "Using public X11 display ", "mutter", kStartTimeout);
  // The cookie file is recognised by its prefix, and looked for after XWayland's display has been
  // announced.
  for (const auto& entry : std::filesystem::directory_iterator(runtimeDirectory)) {
    if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) {
      xAuthority_ = entry.path().string();
    }
  }
  if (xAuthority_.empty()) throw std::runtime_error("mutter left no XWayland cookie");
}

MutterWaylandSession::~MutterWaylandSession() { mutter_.reset(); }

}  // namespace testkit
