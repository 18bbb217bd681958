// The viewer program under faults and interruptions: the display going away, signals,
// close requests at awkward moments, no display at all, and a damaged built-in frame.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/polling.h"
#include "tests/support/probe_layout.h"
#include "tests/support/program_under_test.h"
#include "tests/e2e/viewer_on_screen.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A close request or a termination signal ends the program while it counts, well inside
// the one-second pass of the start pace (a quarter of it leaves room for a loaded
// machine). Other endings wait for the next pump, at most a pass away; three seconds
// leaves room there.
constexpr milliseconds kEndOnRequest{250};
constexpr milliseconds kPromptEnd{3000};
constexpr const char* kErrorBoxTitle = "DulvoKidney: error";

// Environment variables taken away for a while and put back afterwards. The test
// process's own environment is what started programs inherit.
class EnvironmentWithout {
 public:
  explicit EnvironmentWithout(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& name : names_) {
      const char* value = std::getenv(name.c_str());
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name.c_str());
    }
  }
  ~EnvironmentWithout() {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (saved_[i]) setenv(names_[i].c_str(), saved_[i]->c_str(), 1);
    }
  }
  EnvironmentWithout(const EnvironmentWithout&) = delete;
  EnvironmentWithout& operator=(const EnvironmentWithout&) = delete;

 private:
  std::vector<std::string> names_;
  std::vector<std::optional<std::string>> saved_;
};

// Signals set back to their default actions for a while. Started programs inherit an
// ignored signal, and SDL leaves an ignored signal alone; a shell starts background
// jobs, such as a test run, with SIGINT ignored. The viewer must see the signals as
// when started from a terminal.
class DefaultSignalActions {
 public:
  explicit DefaultSignalActions(std::vector<int> signals) : signals_(std::move(signals)) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    saved_.resize(signals_.size());
    for (std::size_t i = 0; i < signals_.size(); ++i) {
      sigaction(signals_[i], &byDefault, &saved_[i]);
    }
  }
  ~DefaultSignalActions() {
    for (std::size_t i = 0; i < signals_.size(); ++i) sigaction(signals_[i], &saved_[i], nullptr);
  }
  DefaultSignalActions(const DefaultSignalActions&) = delete;
  DefaultSignalActions& operator=(const DefaultSignalActions&) = delete;

 private:
  std::vector<int> signals_;
  std::vector<struct sigaction> saved_;
};

// A display name that no server answers now. High numbers keep clear of the ones that
// test servers pick for themselves.
std::string unservedDisplayName() {
  for (int number = 4000; number < 4100; ++number) {
    // The colon goes in first: g++ 12 warns falsely (-Wrestrict) on a literal prefix.
    std::string name(1, ':');
    name += std::to_string(number);
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return name;
    XCloseDisplay(display);
  }
  throw std::runtime_error("every display from :4000 to :4099 is served");
}

// Xlib would otherwise end the test process when its own connection finds the server
// gone; the session is torn down normally afterwards.
int ignoreLostConnection(Display* /*display*/) { return 0; }
void keepGoingOnLostConnection(Display* /*display*/, void* /*data*/) {}

// The processes for which `wanted(command, parent)` holds: `command` as /proc shows it,
// "(name)", and `parent` the process id of the parent.
std::vector<pid_t> processesWhere(const std::function<bool(const std::string&, long)>& wanted) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string pid;
    std::string command;
    std::string state;
    long parent = 0;
    if (stat >> pid >> command >> state >> parent && wanted(command, parent)) {
      found.push_back(static_cast<pid_t>(std::stol(pid)));
    }
  }
  return found;
}

// The processes whose parent is `parent`.
std::vector<pid_t> childrenOf(pid_t parent) {
  return processesWhere(
      [parent](const std::string&, long parentPid) { return parentPid == parent; });
}

// The program file that process `pid` runs.
std::string executableOf(pid_t pid) {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string();
}

class DulvoKidneyFaultsTest : public ViewerOnScreenTest {
 protected:

  void TearDown() override {
    ViewerOnScreenTest::TearDown();
    if (previousIoErrorHandler_) XSetIOErrorHandler(*previousIoErrorHandler_);
  }

  // Lets this process live on when the test's own X server goes away.
  void surviveLostServer() {
    previousIoErrorHandler_ = XSetIOErrorHandler(ignoreLostConnection);
    XSetIOErrorExitHandler(session_->display(), keepGoingOnLostConnection, nullptr);
  }

  // Returns halfway through a pass at the start pace: a frame of the loop has just come
  // up, and the next comes a second later. The pause places the event, it waits for
  // nothing.
  void waitUntilMidPass(Window window) {
    if (!waitForLoop(window)) return;
    const std::optional<SeenFrame> next = waitForNextFrame(window);
    if (next) std::this_thread::sleep_until(next->at + milliseconds(500));
  }

  // Clicks into scrub mode and checks that it took: there each downward motion shows
  // the next frame and stays on it, which motion in speed mode never does.
  void enterScrubModeAndStep(Window window) {
    // Play sets its start values once loading is done, over what scrubbing set before.
    if (!waitForLoop(window)) return;
    xdotool({"mousemove", "509", "300", "click", "1"});
    xdotool({"mousemove", "509", "400"});
    const std::optional<int> paused = waitForSteadyFrame(window);
    ASSERT_TRUE(paused.has_value()) << "no pause after a motion in scrub mode";
    xdotool({"mousemove", "509", "500"});
    waitForFrame(window, (*paused + 1) % 24);
  }

  // Closes the error box as a user would: Return on the focused box, or the close box.
  void dismissErrorBox(Window box, bool withReturnKey) {
    Display* display = session_->display();
    if (!withReturnKey) {
      requestClose(display, box, CloseRoute::DeleteWindowMessage);
      return;
    }
    // XTest keys go to the focused window, which the manager picks.
    const bool focused = waitUntil(
        [&] {
          const std::optional<std::vector<long>> active =
              longsProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW");
          return active && !active->empty() && active->front() == static_cast<long>(box);
        },
        kReactionTimeout);
    ASSERT_TRUE(focused) << "the error box never got the focus";
    xdotool({"key", "Return"});
  }

  // The window is gone from the screen once the program has ended.
  void expectWindowGone() {
    XSync(session_->display(), False);
    EXPECT_FALSE(findWindowByTitle(session_->display(), probeLayout().caption).has_value())
        << "the window is still there";
  }

  // The process id of this test's own X server: the Xvfb that this process started.
  // Only one session lives at a time, so there is exactly one.
  static pid_t xServerPid() {
    const std::vector<pid_t> servers =
        processesWhere([](const std::string& command, long parent) {
          return command == "(Xvfb)" && parent == static_cast<long>(getpid());
        });
    // Never signal anything but the server this test started.
    if (servers.size() != 1) throw std::runtime_error("not exactly one Xvfb of this test");
    return servers.front();
  }

 private:
  std::optional<int (*)(Display*)> previousIoErrorHandler_;
};

TEST_F(DulvoKidneyFaultsTest, LosingTheDisplayEndsItWithAMessageAndAnErrorStatus) {
  const Window window = startViewer();
  ASSERT_NE(window, None);
  waitUntilMidPass(window);
  surviveLostServer();
  const pid_t server = xServerPid();
  const Clock::time_point killed = Clock::now();
  ASSERT_EQ(kill(server, SIGKILL), 0) << "cannot stop Xvfb: errno " << errno;
  const std::optional<ExitResult> result = endWithin(killed, kPromptEnd, "the server was killed");
  ASSERT_TRUE(result.has_value()) << "still running 3 s after the display went away";
  EXPECT_TRUE(result->exited && result->status != 0) << describe(result);
  EXPECT_NE(viewer_->errors().find("lost the connection to the display"), std::string::npos)
      << "standard error: " << viewer_->errors();
}

TEST_F(DulvoKidneyFaultsTest, TerminationSignalsEndItCleanlyInTheMiddleOfAPass) {
  struct Case {
    const char* name;
    int signal;
  };
  for (const Case& c : {Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}, Case{"SIGHUP", SIGHUP}}) {
    SCOPED_TRACE(c.name);
    const DefaultSignalActions asFromATerminal({SIGINT, SIGTERM, SIGHUP});
    const Window window = startViewer();
    ASSERT_NE(window, None);
    waitUntilMidPass(window);
    const Clock::time_point sent = Clock::now();
    ASSERT_EQ(kill(viewer_->pid(), c.signal), 0);
    const std::optional<ExitResult> result = endWithin(sent, kEndOnRequest, c.name);
    EXPECT_TRUE(result && result->exited && result->status == 0) << describe(result);
    EXPECT_EQ(viewer_->errors(), "");
    expectWindowGone();
    viewer_.reset();
  }
}

// When the close request comes, and how the viewer is brought there first. As soon as
// the window is up, the frames may still be loading or play may have begun: loading
// takes a few milliseconds, too few to aim at from here (the unit tests hold a close
// while loading).
enum class CloseMoment { WindowUp, LongPass, ScrubMode };

// How soon the end must come: mid-pass it must not wait for the pass's end.
milliseconds allowedTimeToEnd(CloseMoment moment) {
  return moment == CloseMoment::LongPass ? kEndOnRequest : kPromptEnd;
}

TEST_F(DulvoKidneyFaultsTest, CloseRequestAtAnyMomentEndsItWithStatusZero) {
  struct Case {
    const char* name;
    CloseMoment moment;
    CloseRoute route;
  };
  const std::vector<Case> cases{
      {"window manager, as soon as the window is up", CloseMoment::WindowUp,
       CloseRoute::WindowManagerRequest},
      {"delete message, as soon as the window is up", CloseMoment::WindowUp,
       CloseRoute::DeleteWindowMessage},
      {"window manager, mid-pass at the start pace", CloseMoment::LongPass,
       CloseRoute::WindowManagerRequest},
      {"delete message (close box), mid-pass at the start pace", CloseMoment::LongPass,
       CloseRoute::DeleteWindowMessage},
      {"window manager, in scrub mode", CloseMoment::ScrubMode,
       CloseRoute::WindowManagerRequest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Window window = startViewer();
    ASSERT_NE(window, None);
    if (c.moment == CloseMoment::LongPass) waitUntilMidPass(window);
    if (c.moment == CloseMoment::ScrubMode) enterScrubModeAndStep(window);
    const Clock::time_point requested = Clock::now();
    requestClose(session_->display(), window, c.route);
    const std::optional<ExitResult> result =
        endWithin(requested, allowedTimeToEnd(c.moment), c.name);
    EXPECT_TRUE(result && result->exited && result->status == 0)
        << describe(result) << "; " << viewer_->errors();
    expectWindowGone();
    viewer_.reset();
  }
}

// Any X client may destroy another's window. The program must not run on without it: it
// ends as a close from the window manager ends it, in the middle of a count too.
TEST_F(DulvoKidneyFaultsTest, AWindowDestroyedByAnotherProgramEndsItAtOnceWithStatusZero) {
  struct Case {
    const char* name;
    CloseMoment moment;
  };
  for (const Case& c : {Case{"mid-pass at the start pace", CloseMoment::LongPass},
                        Case{"in scrub mode", CloseMoment::ScrubMode}}) {
    SCOPED_TRACE(c.name);
    const Window window = startViewer();
    ASSERT_NE(window, None);
    if (c.moment == CloseMoment::LongPass) waitUntilMidPass(window);
    if (c.moment == CloseMoment::ScrubMode) enterScrubModeAndStep(window);
    Display* display = session_->display();
    const Clock::time_point destroyed = Clock::now();
    XDestroyWindow(display, window);
    XSync(display, False);
    const std::optional<ExitResult> result =
        endWithin(destroyed, kEndOnRequest, std::string("the window was destroyed, ") + c.name);
    EXPECT_TRUE(result && result->exited && result->status == 0)
        << describe(result) << "; " << viewer_->errors();
    EXPECT_EQ(viewer_->errors(), "");
    viewer_.reset();
  }
}

TEST_F(DulvoKidneyFaultsTest, NoDisplayIsReportedWithAnErrorStatus) {
  struct Case {
    const char* name;
    std::optional<std::string> display;  // nothing: DISPLAY unset
  };
  for (const Case& c : {Case{"DISPLAY unset", std::nullopt},
                        Case{"DISPLAY unserved", unservedDisplayName()}}) {
    SCOPED_TRACE(c.name);
    // No Wayland either, so that nothing but the named display could serve it.
    const EnvironmentWithout away({"DISPLAY", "WAYLAND_DISPLAY"});
    const std::string errors = workDirectory_ + "/no-display.err";
    std::vector<std::string> environment;
    if (c.display) environment.push_back("DISPLAY=" + *c.display);
    const ExitResult result = runToEnd(
        ChildOptions{{programUnderTest()}, environment, "/dev/null", errors,
                     std::nullopt, {}},
        kReactionTimeout);
    EXPECT_TRUE(result.exited && result.status != 0) << describe(result);
    const std::vector<std::string> lines = linesOf(readFile(errors));
    const bool told = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.rfind("dulvokidney: ", 0) == 0 && line.find("display") != std::string::npos;
    });
    EXPECT_TRUE(told) << "standard error: " << readFile(errors);
  }
}

TEST_F(DulvoKidneyFaultsTest, DamagedFrameIsReportedByItsHolderAndEndsWithStatusOne) {
  enum class Dismissal { ReturnKey, DeleteWindowMessage };
  struct Case {
    const char* name;
    Dismissal dismissal;
  };
  for (const Case& c : {Case{"Return key", Dismissal::ReturnKey},
                        Case{"WM_DELETE_WINDOW", Dismissal::DeleteWindowMessage}}) {
    SCOPED_TRACE(c.name);
    xdotool({"mousemove", "1023", "767"});
    viewer_ = startProgram(
        {sdlProgramUnderTest() ? DAMAGED_FRAME_SDL_VIEWER_PATH : DAMAGED_FRAME_VIEWER_PATH});
    // The message goes to standard error before the box is shown.
    const Window box = waitForManagedWindow(kErrorBoxTitle);
    ASSERT_NE(box, None) << viewer_->errors();
    const std::vector<std::string> lines = linesOf(viewer_->errors());
    // libjpeg's reason for data that stops before the image ends.
    const std::string expected =
        "dulvokidney: Image7 yields no picture: Premature end of JPEG file";
    EXPECT_EQ(lines, std::vector<std::string>{expected});
    // The box is modal: the program waits for it.
    ASSERT_FALSE(viewer_->waitForExit(milliseconds(0))) << "ended before the box was dismissed";
    // The box is the program's own, not a dialog program that it started. (SDL shows
    // it from a fork of the program, which ends with the box.)
    for (const pid_t child : childrenOf(viewer_->pid())) {
      EXPECT_EQ(executableOf(child), executableOf(viewer_->pid())) << "child " << child;
    }
    dismissErrorBox(box, c.dismissal == Dismissal::ReturnKey);
    const std::optional<ExitResult> result = viewer_->waitForExit(kReactionTimeout);
    EXPECT_TRUE(result && result->exited && result->status == 1) << describe(result);
    viewer_.reset();
  }
}

}  // namespace
}  // namespace e2e
