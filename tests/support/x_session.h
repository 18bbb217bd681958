#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testkit {

// A window manager to run on a test session, and how to start it.
struct WindowManager {
  std::string name;                      // for messages and file names
  std::vector<std::string> argv;         // argv[0] is a path
  std::vector<std::string> environment;  // NAME=value, besides DISPLAY
};

// openbox in the checked-in test set-up.
WindowManager openboxTestSetup();

// The screen size that tests run on unless they say otherwise.
inline constexpr const char* kDefaultScreenSize = "1024x768";

// A private X server (Xvfb, 24 bits) on a free display, optionally with a window
// manager, and a connection to it. Everything it started is stopped when it goes.
class XSession {
 public:
  // Starts the server and waits until it (and the window manager) answer; output goes
  // to files in `workDirectory`. Throws std::runtime_error on failure.
  // `screenSize` is WIDTHxHEIGHT.
  XSession(const std::string& workDirectory, const std::optional<WindowManager>& manager,
           const std::string& screenSize = kDefaultScreenSize);
  // Connects to a display that something else serves (such as a Wayland compositor's
  // XWayland); starts nothing.
  explicit XSession(std::string servedDisplayName);
  // With openbox in the test set-up, or with no window manager.
  XSession(const std::string& workDirectory, bool withWindowManager)
      : XSession(workDirectory,
                 withWindowManager ? std::optional(openboxTestSetup()) : std::nullopt) {}
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // The display name, such as ":12".
  const std::string& displayName() const { return displayName_; }
  // "DISPLAY=:12", for a program's environment.
  std::string displayVariable() const { return "DISPLAY=" + displayName_; }
  // The session's own connection.
  Display* display() const { return display_.get(); }

 private:
  struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
  };

  void startServer(const std::string& workDirectory, const std::string& screenSize);
  void startWindowManager(const std::string& workDirectory, const WindowManager& manager);

  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> windowManager_;
  std::unique_ptr<Display, DisplayCloser> display_;
  std::string displayName_;
};

}  // namespace testkit
