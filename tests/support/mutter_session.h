#pragma once

#include <memory>
#include <string>

#include "tests/support/child_process.h"

namespace testkit {

// GNOME's compositor, mutter, as the Wayland session of a desktop with no screen: one
// virtual monitor of 1024x768, serving X clients through XWayland, with a runtime
// directory and session bus of its own. Everything it started is stopped when it goes.
class MutterWaylandSession {
 public:
  // Starts mutter and waits until it names its X display. Throws std::runtime_error on
  // failure.
  explicit MutterWaylandSession(const std::string& workDirectory);
  ~MutterWaylandSession();
  MutterWaylandSession(const MutterWaylandSession&) = delete;
  MutterWaylandSession& operator=(const MutterWaylandSession&) = delete;

  // The X display that XWayland serves, such as ":1".
  const std::string& xDisplayName() const { return xDisplayName_; }
  // The file of the cookie that XWayland asks its clients for (XAUTHORITY).
  const std::string& xAuthority() const { return xAuthority_; }

 private:
  std::string xDisplayName_;
  std::string xAuthority_;
  std::unique_ptr<ChildProcess> mutter_;
};

}  // namespace testkit
