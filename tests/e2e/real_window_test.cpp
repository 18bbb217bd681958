#include "tests/e2e/real_window_test.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "tests/support/polling.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;

namespace {

// Windows come and go while a test looks through the window tree (a frame a manager
// takes down, the error box replacing the main window, the session's probe window); a
// request about a window gone in between fails with BadWindow or BadDrawable, which
// means only that it is gone. Any other error still ends the test process, as Xlib's
// own handler would.
int ignoreVanishedWindows(Display* /*display*/, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  std::cerr << "X error " << static_cast<int>(error->error_code) << " on request "
            << static_cast<int>(error->request_code) << "\n";
  std::abort();
}

}  // namespace

void RealWindowTest::SetUp() {
  previousErrorHandler_ = XSetErrorHandler(ignoreVanishedWindows);
  std::string pattern = (std::filesystem::temp_directory_path() / "e2e-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  workDirectory_ = pattern;
  restartSession(windowManager());
}

void RealWindowTest::TearDown() {
  session_.reset();
  // Keep the logs of a failed test for whoever looks into it.
  if (!HasFailure()) std::filesystem::remove_all(workDirectory_);
  else std::cerr << "test output kept in " << workDirectory_ << "\n";
  XSetErrorHandler(previousErrorHandler_);
}

void RealWindowTest::restartSession(bool withWindowManager) {
  restartSession(withWindowManager ? std::optional(openboxTestSetup()) : std::nullopt);
}

void RealWindowTest::restartSession(const std::optional<WindowManager>& manager) {
  session_.reset();
  session_ = std::make_unique<XSession>(workDirectory_, manager, screenSize());
}

std::unique_ptr<ChildProcess> RealWindowTest::startProgram(
    const std::vector<std::string>& argv) {
  return startProgram(argv, {}, {});
}

std::unique_ptr<ChildProcess> RealWindowTest::startProgram(
    const std::vector<std::string>& argv, std::vector<std::string> environment,
    const std::vector<std::string>& unset) {
  const std::string prefix = workDirectory_ + "/program" + std::to_string(++started_);
  environment.push_back(session_->displayVariable());
  return std::make_unique<ChildProcess>(ChildOptions{
      argv, environment, prefix + ".out", prefix + ".err", std::nullopt, unset});
}

Window RealWindowTest::waitForWindow(const std::string& title) {
  std::optional<Window> window;
  const bool found = waitUntil(
      [&] { return (window = findWindowByTitle(session_->display(), title)).has_value(); },
      kReactionTimeout);
  EXPECT_TRUE(found) << "no window titled \"" << title << "\"";
  return window.value_or(None);
}

void RealWindowTest::xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"/usr/bin/xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const ExitResult result = runToEnd(
      ChildOptions{argv, {session_->displayVariable()}, "/dev/null",
                   workDirectory_ + "/xdotool.err", std::nullopt, {}},
      kReactionTimeout);
  ASSERT_TRUE(result.exited && result.status == 0) << "xdotool failed";
}

bool RealWindowTest::waitForLine(const ChildProcess& child, const std::string& line,
                                 int count) {
  return waitUntil(
      [&] {
        const std::vector<std::string> lines = linesOf(child.output());
        return std::count(lines.begin(), lines.end(), line) >= count;
      },
      kReactionTimeout);
}

std::vector<std::string> linesOf(const std::string& text,
                                 const std::vector<std::string>& ignored) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (std::find(ignored.begin(), ignored.end(), line) == ignored.end()) lines.push_back(line);
  }
  return lines;
}

}  // namespace e2e
