#include "tests/support/mutter_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "tests/support/polling.h"

namespace testkit {

namespace {

constexpr std::chrono::milliseconds kStartTimeout{20000};

}  // namespace

MutterWaylandSession::MutterWaylandSession(const std::string& workDirectory) {
  const std::string runtimeDirectory = workDirectory + "/mutter-runtime";
  std::filesystem::create_directories(runtimeDirectory);
  chmod(runtimeDirectory.c_str(), 0700);
  // XWayland puts its socket there, and fails if no X server has made the folder yet.
  std::filesystem::create_directories("/tmp/.X11-unix");
  chmod("/tmp/.X11-unix", 01777);
  const std::string log = workDirectory + "/mutter.log";
  mutter_ = std::make_unique<ChildProcess>(ChildOptions{
      {"/usr/bin/dbus-run-session", "--", "/usr/bin/mutter", "--wayland", "--headless",
       "--virtual-monitor", "1024x768", "--wayland-display=mutter-" + std::to_string(getpid())},
      {"XDG_RUNTIME_DIR=" + runtimeDirectory, "HOME=" + workDirectory + "/home", "NO_AT_BRIDGE=1"},
      workDirectory + "/mutter.out",
      log,
      std::nullopt,
      {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY", "XAUTHORITY"}});
  const std::regex listening("Using public X11 display (:[0-9]+)");
  std::smatch found;
  const bool named = waitUntil(
      [&] {
        const std::string text = readFile(log);
        return std::regex_search(text, found, listening) && (xDisplayName_ = found[1]).size() > 1;
      },
      kStartTimeout);
  if (!named) throw std::runtime_error("mutter named no X display: " + readFile(log));
  for (const auto& entry : std::filesystem::directory_iterator(runtimeDirectory)) {
    if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) {
      xAuthority_ = entry.path().string();
    }
  }
  if (xAuthority_.empty()) throw std::runtime_error("mutter left no XWayland cookie");
}

MutterWaylandSession::~MutterWaylandSession() { mutter_.reset(); }

}  // namespace testkit
