#pragma once

#include <X11/Xlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/x_session.h"

namespace viewer::runtime::x11 {

// A private X server with no window manager, shared by every test of the binary and
// stopped when it ends.
inline Display* testDisplay() {
  static const std::string directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "x11-unit-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return std::string(made != nullptr ? made : "/tmp");
  }();
  static const std::unique_ptr<testkit::XSession> session =
      std::make_unique<testkit::XSession>(directory, std::nullopt);
  return session->display();
}

// Another client of the test display: a window manager, or another program.
class OtherClient {
 public:
  explicit OtherClient(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {}
  ~OtherClient() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;

  Display* display() const { return display_; }

 private:
  Display* display_;
};

}  // namespace viewer::runtime::x11
