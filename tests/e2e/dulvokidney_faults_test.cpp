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
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/jpeg_codec.h"
#include "tests/e2e/polling.h"
#include "tests/e2e/probe_layout.h"
#include "tests/e2e/real_window_test.h"
#include "tests/e2e/screen_capture.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The design ends the program at its next pump, at most a pass (one second at the start
// pace) away; three seconds leaves room for a loaded machine.
constexpr milliseconds kPromptEnd{3000};
// Where the picture area's pixels lie on the screen (client area plus its border).
constexpr ScreenRect kDrawing{5, 31, 1014, 734};
// Off the client area, so that no pointer motion changes the start pace.
const std::vector<std::string> kPointerAway{"mousemove", "1023", "767"};
constexpr const char* kErrorBoxTitle = "DulvoKidney: error";

// Image1.jpg ... Image24.jpg as the program decodes them; decoded once per run.
const FrameMatcher& builtInFrames() {
  static const FrameMatcher matcher = [] {
    std::vector<viewer::runtime::Picture> frames;
    for (int i = 1; i <= 24; ++i) {
      frames.push_back(decodeJpegFile(FRAMES_SOURCE_DIR "/Image" + std::to_string(i) + ".jpg"));
    }
    return FrameMatcher(std::move(frames));
  }();
  return matcher;
}

std::string describe(const std::optional<ExitResult>& result) {
  if (!result) return "still running";
  if (!result->exited) return "killed by signal " + std::to_string(result->signal);
  return "exit status " + std::to_string(result->status);
}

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

// Windows come and go while the tests look through the window tree (the error box
// replaces the main window); a window gone in between is no failure. Any other error
// still ends the test process, as Xlib's own handler would.
int ignoreVanishedWindows(Display* /*display*/, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  std::cerr << "X error " << static_cast<int>(error->error_code) << " on request "
            << static_cast<int>(error->request_code) << "\n";
  std::abort();
}

class DulvoKidneyFaultsTest : public RealWindowTest {
 protected:
  void SetUp() override {
    previousErrorHandler_ = XSetErrorHandler(ignoreVanishedWindows);
    RealWindowTest::SetUp();
  }

  void TearDown() override {
    program_.reset();
    RealWindowTest::TearDown();
    XSetErrorHandler(previousErrorHandler_);
    if (previousIoErrorHandler_) XSetIOErrorHandler(*previousIoErrorHandler_);
  }

  // Lets this process live on when the test's own X server goes away.
  void surviveLostServer() {
    previousIoErrorHandler_ = XSetIOErrorHandler(ignoreLostConnection);
    XSetIOErrorExitHandler(session_->display(), keepGoingOnLostConnection, nullptr);
  }

  // Starts the viewer with the pointer off its window and waits until the window
  // manager has taken its window on.
  Window startViewer() {
    xdotool(kPointerAway);
    program_ = startProgram({DULVOKIDNEY_PATH});
    return waitForManagedWindow(probeLayout().caption);
  }

  // The window titled `title` once it is on screen and in the window manager's client
  // list, so that the manager acts on requests about it; None after the deadline.
  Window waitForManagedWindow(const std::string& title) {
    Display* display = session_->display();
    Window found = None;
    const bool managed = waitUntil(
        [&] {
          const std::optional<Window> window = findWindowByTitle(display, title);
          if (!window) return false;
          const std::optional<std::vector<long>> clients =
              longsProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST");
          const long id = static_cast<long>(*window);
          if (!clients || std::find(clients->begin(), clients->end(), id) == clients->end()) {
            return false;
          }
          found = *window;
          return true;
        },
        kReactionTimeout);
    if (!managed) {
      const std::optional<Window> window = findWindowByTitle(display, title);
      const std::optional<std::vector<long>> clients =
          longsProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST");
      XWindowAttributes client{};
      XWindowAttributes root{};
      if (window) XGetWindowAttributes(display, *window, &client);
      XGetWindowAttributes(display, DefaultRootWindow(display), &root);
      const bool redirected = (root.all_event_masks & SubstructureRedirectMask) != 0;
      ADD_FAILURE() << "no managed window titled \"" << title << "\"; the window "
                    << (window ? "exists" : "does not exist") << " with map state "
                    << client.map_state << ", a manager "
                    << (redirected ? "redirects" : "does not redirect")
                    << " the root's children, the manager lists "
                    << (clients ? clients->size() : 0) << " windows; the program is "
                    << describe(program_->waitForExit(milliseconds(0)));
    }
    return found;
  }

  std::optional<int> shownFrame() {
    return builtInFrames().match(captureScreen(session_->display(), kDrawing));
  }

  // Waits until the viewer starts showing `frame`; returns when that was seen.
  std::optional<Clock::time_point> waitForFrame(int frame) {
    const bool shown = waitUntil([&] { return shownFrame() == frame; }, kReactionTimeout);
    EXPECT_TRUE(shown) << "frame " << frame << " never shown; " << program_->errors();
    return shown ? std::optional<Clock::time_point>(Clock::now()) : std::nullopt;
  }

  // Returns halfway through a pass at the start pace: the second frame has just come
  // up, and the next comes a second later. The pause places the event, it waits for
  // nothing.
  void waitUntilMidPass() {
    const std::optional<Clock::time_point> secondFrame = waitForFrame(1);
    if (secondFrame) std::this_thread::sleep_until(*secondFrame + milliseconds(500));
  }

  // A frame that stays on show for 300 ms, as while paused; nothing after the deadline.
  std::optional<int> waitForSteadyFrame() {
    std::optional<int> frame;
    Clock::time_point since = Clock::now();
    const bool steady = waitUntil(
        [&] {
          const std::optional<int> now = shownFrame();
          if (!now || now != frame) {
            frame = now;
            since = Clock::now();
            return false;
          }
          return Clock::now() - since >= milliseconds(300);
        },
        kReactionTimeout);
    return steady ? frame : std::nullopt;
  }

  // Clicks into scrub mode and checks that it took: there each downward motion shows
  // the next frame and stays on it, which motion in speed mode never does.
  void enterScrubModeAndStep() {
    // Play sets its start values once loading is done, over what scrubbing set before.
    if (!waitForFrame(1)) return;
    xdotool({"mousemove", "509", "300", "click", "1"});
    xdotool({"mousemove", "509", "400"});
    const std::optional<int> paused = waitForSteadyFrame();
    ASSERT_TRUE(paused.has_value()) << "no pause after a motion in scrub mode";
    xdotool({"mousemove", "509", "500"});
    waitForFrame((*paused + 1) % 24);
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

  // Waits for the program's end at most `timeout` after `since`, noting how long it took
  // under `what` in the test's record.
  std::optional<ExitResult> endWithin(Clock::time_point since, milliseconds timeout,
                                      const std::string& what) {
    const auto left = std::chrono::duration_cast<milliseconds>(since + timeout - Clock::now());
    const std::optional<ExitResult> result = program_->waitForExit(left);
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - since);
    RecordProperty("ms to end after " + what, std::to_string(took.count()));
    return result;
  }

  // The process id of this test's own X server: the Xvfb that this process started.
  // Only one session lives at a time, so there is exactly one.
  static pid_t xServerPid() {
    std::vector<pid_t> servers;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(entry.path() / "stat");
      std::string pid;
      std::string command;
      std::string state;
      long parent = 0;
      if (stat >> pid >> command >> state >> parent && command == "(Xvfb)" &&
          parent == static_cast<long>(getpid())) {
        servers.push_back(static_cast<pid_t>(std::stol(pid)));
      }
    }
    // Never signal anything but the server this test started.
    if (servers.size() != 1) throw std::runtime_error("not exactly one Xvfb of this test");
    return servers.front();
  }

  std::unique_ptr<ChildProcess> program_;

 private:
  int (*previousErrorHandler_)(Display*, XErrorEvent*) = nullptr;
  std::optional<int (*)(Display*)> previousIoErrorHandler_;
};

TEST_F(DulvoKidneyFaultsTest, LosingTheDisplayEndsItWithAMessageAndAnErrorStatus) {
  startViewer();
  waitUntilMidPass();
  surviveLostServer();
  const pid_t server = xServerPid();
  const Clock::time_point killed = Clock::now();
  ASSERT_EQ(kill(server, SIGKILL), 0) << "cannot stop Xvfb: errno " << errno;
  const std::optional<ExitResult> result = endWithin(killed, kPromptEnd, "the server was killed");
  ASSERT_TRUE(result.has_value()) << "still running 3 s after the display went away";
  EXPECT_TRUE(result->exited && result->status != 0) << describe(result);
  EXPECT_NE(program_->errors().find("lost the connection to the display"), std::string::npos)
      << "standard error: " << program_->errors();
}

TEST_F(DulvoKidneyFaultsTest, TerminationSignalsEndItCleanlyByTheEndOfThePass) {
  struct Case {
    const char* name;
    int signal;
  };
  for (const Case& c : {Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
    SCOPED_TRACE(c.name);
    const DefaultSignalActions asFromATerminal({SIGINT, SIGTERM});
    startViewer();
    waitUntilMidPass();
    const Clock::time_point sent = Clock::now();
    ASSERT_EQ(kill(program_->pid(), c.signal), 0);
    const std::optional<ExitResult> result = endWithin(sent, kPromptEnd, c.name);
    EXPECT_TRUE(result && result->exited && result->status == 0) << describe(result);
    EXPECT_EQ(program_->errors(), "");
    program_.reset();
  }
}

// When the close request comes, and how the viewer is brought there first.
enum class CloseMoment { Loading, LongPass, ScrubMode };

TEST_F(DulvoKidneyFaultsTest, CloseRequestAtAnyMomentEndsItWithStatusZero) {
  struct Case {
    const char* name;
    CloseMoment moment;
    CloseRoute route;
  };
  const std::vector<Case> cases{
      {"window manager, while loading", CloseMoment::Loading, CloseRoute::WindowManagerRequest},
      {"delete message, while loading", CloseMoment::Loading, CloseRoute::DeleteWindowMessage},
      {"window manager, mid-pass at the start pace", CloseMoment::LongPass,
       CloseRoute::WindowManagerRequest},
      {"window manager, in scrub mode", CloseMoment::ScrubMode,
       CloseRoute::WindowManagerRequest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Window window = startViewer();
    ASSERT_NE(window, None);
    if (c.moment == CloseMoment::LongPass) waitUntilMidPass();
    if (c.moment == CloseMoment::ScrubMode) enterScrubModeAndStep();
    const Clock::time_point requested = Clock::now();
    requestClose(session_->display(), window, c.route);
    const std::optional<ExitResult> result = endWithin(requested, kPromptEnd, c.name);
    EXPECT_TRUE(result && result->exited && result->status == 0)
        << describe(result) << "; " << program_->errors();
    program_.reset();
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
        ChildOptions{{DULVOKIDNEY_PATH}, environment, "/dev/null", errors, std::nullopt},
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
    xdotool(kPointerAway);
    program_ = startProgram({DAMAGED_FRAME_VIEWER_PATH});
    // The message goes to standard error before the box is shown.
    const Window box = waitForManagedWindow(kErrorBoxTitle);
    ASSERT_NE(box, None) << program_->errors();
    const std::vector<std::string> lines = linesOf(program_->errors());
    // libjpeg's reason for data that stops before the image ends.
    const std::string expected =
        "dulvokidney: Image7 yields no picture: Premature end of JPEG file";
    EXPECT_EQ(lines, std::vector<std::string>{expected});
    // The box is modal: the program waits for it.
    ASSERT_FALSE(program_->waitForExit(milliseconds(0))) << "ended before the box was dismissed";
    dismissErrorBox(box, c.dismissal == Dismissal::ReturnKey);
    const std::optional<ExitResult> result = program_->waitForExit(kReactionTimeout);
    EXPECT_TRUE(result && result->exited && result->status == 1) << describe(result);
    program_.reset();
  }
}

}  // namespace
}  // namespace e2e
