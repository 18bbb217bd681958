#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testkit {

// A private weston, the Wayland compositor, with a runtime directory and socket of its
// own. Everything it started is stopped when it goes.
class WestonSession {
 public:
  enum class Backend {
    Headless,              // no output device and no seat: no keyboard or pointer
    HeadlessWithXwayland,  // the same, serving X clients through XWayland
    InsideX,               // a window on an X display, with that display's input as its seat
  };

  // Starts weston and waits until it serves its socket (and, with XWayland, until the X
  // display answers). `hostDisplay` is the X display that InsideX runs on. Throws
  // std::runtime_error on failure.
  WestonSession(const std::string& workDirectory, Backend backend,
                const std::string& hostDisplay = "");
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // WAYLAND_DISPLAY and XDG_RUNTIME_DIR, for a Wayland client's environment.
  std::vector<std::string> waylandVariables() const;
  // The X display that XWayland serves, such as ":1"; empty without XWayland.
  const std::string& xDisplayName() const { return xDisplayName_; }

 private:
  std::string runtimeDirectory_;
  std::string socketName_;
  std::string xDisplayName_;
  std::unique_ptr<ChildProcess> weston_;
};

}  // namespace testkit
