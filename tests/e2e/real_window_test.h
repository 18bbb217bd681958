#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/x_session.h"
#include "tests/support/x_windows.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;

// Base of the real-window tests: a private X server with openbox per test, programs
// started on it, XTest input through xdotool, and a scratch directory.
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // The window manager that SetUp() starts the test's session with; openbox in the test
  // set-up unless a suite says otherwise (nothing: no manager).
  virtual std::optional<WindowManager> windowManager() { return openboxTestSetup(); }
  // The size of the test session's screen, WIDTHxHEIGHT.
  virtual std::string screenSize() { return kDefaultScreenSize; }
  void TearDown() override;

  // Replaces the X session with a fresh one, with or without the window manager.
  void restartSession(bool withWindowManager);
  // Replaces the X session with a fresh one under `manager`, or under none.
  void restartSession(const std::optional<WindowManager>& manager);
  // Starts `argv` on the session's display; output lands in the scratch directory.
  std::unique_ptr<ChildProcess> startProgram(const std::vector<std::string>& argv);
  // Starts `argv` on the session's display with `environment` set and `unset` left out.
  std::unique_ptr<ChildProcess> startProgram(const std::vector<std::string>& argv,
                                             std::vector<std::string> environment,
                                             const std::vector<std::string>& unset);
  // Waits for the window titled `title`; fails the test if it does not come.
  Window waitForWindow(const std::string& title);
  // Runs xdotool with `arguments` on the session's display (XTest, no target window).
  void xdotool(const std::vector<std::string>& arguments);
  // Waits until `child` has printed `line` at least `count` times.
  static bool waitForLine(const ChildProcess& child, const std::string& line, int count = 1);

  std::string workDirectory_;
  std::unique_ptr<XSession> session_;

 private:
  XErrorHandler previousErrorHandler_ = nullptr;
  int started_ = 0;  // programs started, for unique output file names
};

// The lines of `text`, leaving out those equal to any of `ignored`.
std::vector<std::string> linesOf(const std::string& text,
                                 const std::vector<std::string>& ignored = {});

// How long a program may take to show its window or to react.
inline constexpr std::chrono::milliseconds kReactionTimeout{10000};

}  // namespace e2e
