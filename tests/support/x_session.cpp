#include "tests/support/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <utility>

#include "tests/support/polling.h"
#include "tests/support/x_windows.h"

namespace testkit {

namespace {

constexpr std::chrono::milliseconds kStartTimeout{10000};

// Reads the display number that Xvfb writes once it accepts connections, and makes a
// display name of it. The colon comes first, in place: g++ 12 warns falsely
// (-Wrestrict) when a string is prefixed or assigned a literal here.
std::string readDisplayName(int descriptor) {
  std::string number(1, ':');
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (number.size() < 2 || number.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{descriptor, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[16];
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  if (number.size() < 2 || number.back() != '\n') {
    throw std::runtime_error("Xvfb did not report its display");
  }
  number.pop_back();
  return number;
}

bool windowManagerRunning(Display* display) {
  const auto check = longsProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK");
  return check && check->size() == 1;
}

// Whether the window manager has taken `window` on: ICCCM managers set WM_STATE on the
// windows they manage.
bool managedByWindowManager(Display* display, Window window) {
  const auto state = longsProperty(display, window, "WM_STATE");
  return state && !state->empty();
}

// A manager announces itself before it has finished starting, and some (openbox with
// its default settings) drop a window mapped meanwhile. It is ready once it takes on a
// window of its own: a small one, made again until one is managed, then gone again.
bool windowManagerTakesWindowsOn(Display* display) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    const Window probe =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XMapWindow(display, probe);
    XSync(display, False);
    const bool managed = waitUntil([&] { return managedByWindowManager(display, probe); },
                                   std::chrono::milliseconds(300));
    XDestroyWindow(display, probe);
    XSync(display, False);
    if (managed) return true;
  }
  return false;
}

}  // namespace

WindowManager openboxTestSetup() {
  return {"openbox", {"/usr/bin/openbox", "--config-file", SUPPORT_SOURCE_DIR "/openbox-rc.xml"}, {}};
}

XSession::XSession(const std::string& workDirectory,
                   const std::optional<WindowManager>& manager, const std::string& screenSize) {
  startServer(workDirectory, screenSize);
  if (manager) startWindowManager(workDirectory, *manager);
}

XSession::XSession(std::string servedDisplayName) : displayName_(std::move(servedDisplayName)) {
  display_.reset(XOpenDisplay(displayName_.c_str()));
  if (!display_) throw std::runtime_error("cannot connect to " + displayName_);
}

XSession::~XSession() {
  windowManager_.reset();
  display_.reset();
  server_.reset();
}

void XSession::startServer(const std::string& workDirectory, const std::string& screenSize) {
  int pipeEnds[2];
  // Close-on-exec for both ends: the copy put on descriptor 3 is the only one handed on.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  // -displayfd picks a free display, so parallel test runs never collide; -noreset
  // keeps the server from resetting when a client (such as a probe) disconnects.
  ChildOptions options{{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", screenSize + "x24",
                        "-noreset", "-nolisten", "tcp"},
                       {},
                       "/dev/null",
                       workDirectory + "/xvfb.log",
                       pipeEnds[1],
                       {}};
  server_ = std::make_unique<ChildProcess>(options);
  close(pipeEnds[1]);
  try {
    displayName_ = readDisplayName(pipeEnds[0]);
  } catch (...) {
    close(pipeEnds[0]);
    throw;
  }
  close(pipeEnds[0]);
  display_.reset(XOpenDisplay(displayName_.c_str()));
  if (!display_) throw std::runtime_error("cannot connect to Xvfb on " + displayName_);
}

void XSession::startWindowManager(const std::string& workDirectory,
                                  const WindowManager& manager) {
  std::vector<std::string> environment = manager.environment;
  environment.push_back(displayVariable());
  ChildOptions options{manager.argv, environment, workDirectory + "/" + manager.name + ".out",
                       workDirectory + "/" + manager.name + ".log", std::nullopt, {}};
  windowManager_ = std::make_unique<ChildProcess>(options);
  if (!waitUntil([&] { return windowManagerRunning(display()); }, kStartTimeout) ||
      !windowManagerTakesWindowsOn(display())) {
    throw std::runtime_error(manager.name + " did not come up on " + displayName_);
  }
}

}  // namespace testkit
