// The viewer leaves the rest of the session alone: the screen saver still blanks the
// screen while it plays, it asks the session bus for no inhibition, and it starts no
// process that outlives it, even where no session bus runs and one could be started.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/polling.h"
#include "tests/support/program_under_test.h"
#include "tests/e2e/viewer_on_screen.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;
namespace {

using std::chrono::milliseconds;

// The processes whose environment names `displayVariable` (DISPLAY=:n): whatever was
// started on behalf of a program on that display, wherever it now hangs in the tree.
std::set<pid_t> processesOnDisplay(const std::string& displayVariable) {
  std::set<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "environ", std::ios::binary);
    const std::string environment{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    // Entries are NUL-terminated; match one whole entry.
    const std::string wanted = displayVariable + '\0';
    const std::size_t at = environment.find(wanted);
    if (at != std::string::npos && (at == 0 || environment[at - 1] == '\0')) {
      found.insert(static_cast<pid_t>(std::stol(name)));
    }
  }
  return found;
}

std::string commandOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string command{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (char& c : command) c = c == '\0' ? ' ' : c;
  return command;
}

class SessionTest : public ViewerOnScreenTest {
 protected:
  // No window manager: nothing else on the display then starts helpers of its own.
  std::optional<WindowManager> windowManager() override { return std::nullopt; }

  // Ends the viewer as a user would, with Esc, and checks that it ended well.
  void quitViewer() {
    xdotool({"key", "Escape"});
    const std::optional<ExitResult> result = viewer_->waitForExit(kReactionTimeout);
    EXPECT_TRUE(result && result->exited && result->status == 0) << describe(result);
  }
};

TEST_F(SessionTest, TheScreenSaverStillBlanksTheScreenWhileItPlays) {
  Display* display = session_->display();
  int eventBase = 0;
  int errorBase = 0;
  ASSERT_TRUE(XScreenSaverQueryExtension(display, &eventBase, &errorBase));
  const Window window = startViewer();
  ASSERT_NE(window, None);
  ASSERT_TRUE(waitForLoop(window));
  // Blank after two idle seconds. The server keeps the setting after this connection
  // sets it, since the session's server runs with -noreset.
  XSetScreenSaver(display, 2, 2, PreferBlanking, AllowExposures);
  XSync(display, False);
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  ASSERT_NE(info, nullptr);
  const bool blanked = waitUntil(
      [&] {
        XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
        return info->state == ScreenSaverOn;
      },
      milliseconds(8000));
  const int state = info->state;
  XFree(info);
  EXPECT_TRUE(blanked) << "screen saver state " << state << " after 8 s idle";
  XForceScreenSaver(display, ScreenSaverReset);
  XSetScreenSaver(display, 0, 0, DefaultBlanking, DefaultExposures);
  XSync(display, False);
  quitViewer();
}

TEST_F(SessionTest, ItAsksTheSessionBusForNoInhibition) {
  const std::string busAddress = workDirectory_ + "/bus";
  const std::string address = "unix:path=" + busAddress;
  ChildProcess bus(ChildOptions{{"/usr/bin/dbus-daemon", "--session", "--nofork",
                                 "--address=" + address},
                                {},
                                workDirectory_ + "/bus.out",
                                workDirectory_ + "/bus.err",
                                std::nullopt, {}});
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(busAddress); }, kReactionTimeout));
  const std::string monitorLog = workDirectory_ + "/monitor.out";
  ChildProcess monitor(ChildOptions{{"/usr/bin/dbus-monitor", "--address", address},
                                    {},
                                    monitorLog,
                                    workDirectory_ + "/monitor.err",
                                    std::nullopt, {}});
  // The monitor says hello to the bus before it listens.
  ASSERT_TRUE(waitUntil([&] { return readFile(monitorLog).find("NameAcquired") != std::string::npos; },
                        kReactionTimeout));
  const Window window = startViewer({"DBUS_SESSION_BUS_ADDRESS=" + address}, {});
  ASSERT_NE(window, None);
  // A whole pass, pumps and all, with the bus watched.
  ASSERT_TRUE(waitForLoop(window));
  ASSERT_TRUE(waitForNextFrame(window));
  quitViewer();
  const std::string seen = readFile(monitorLog);
  EXPECT_EQ(seen.find("Inhibit"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("org.freedesktop.ScreenSaver"), std::string::npos) << seen;
}

TEST_F(SessionTest, ItLeavesNoProcessBehindWhereNoSessionBusRuns) {
  const std::string display = session_->displayVariable();
  const std::set<pid_t> before = processesOnDisplay(display);
  // As on a bare X session: no bus address, and no runtime directory holding a bus.
  const Window window = startViewer({}, {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"});
  ASSERT_NE(window, None);
  ASSERT_TRUE(waitForLoop(window));
  xdotool({"key", "Escape"});
  const std::optional<ExitResult> result = viewer_->waitForExit(kReactionTimeout);
  ASSERT_TRUE(result && result->exited && result->status == 0) << describe(result);
  // Anything it started would outlive it only by leaving its process group, which the
  // test stops when it goes; look before that.
  std::this_thread::sleep_for(milliseconds(500));
  std::vector<std::string> left;
  for (const pid_t pid : processesOnDisplay(display)) {
    if (!before.contains(pid)) left.push_back(std::to_string(pid) + " " + commandOf(pid));
  }
  EXPECT_TRUE(left.empty()) << "still running: " << ::testing::PrintToString(left);
}

// The native program's business is its window: it maps no library of the session bus,
// of input methods or of sound, and no SDL. (The SDL program maps what SDL links.)
TEST_F(SessionTest, TheNativeProgramMapsNoBusInputMethodOrSoundLibrary) {
  if (sdlProgramUnderTest()) GTEST_SKIP() << "SDL brings libraries of its own";
  const Window window = startViewer();
  ASSERT_NE(window, None);
  ASSERT_TRUE(waitForLoop(window));
  std::ifstream maps("/proc/" + std::to_string(viewer_->pid()) + "/maps");
  std::set<std::string> mapped;
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.rfind('/');
    if (slash != std::string::npos) mapped.insert(line.substr(slash + 1));
  }
  ASSERT_FALSE(mapped.empty()) << "cannot read the program's memory map";
  const std::vector<std::string> unwanted{"libdbus", "libibus", "libfcitx", "libasound",
                                          "libpulse", "libpipewire", "libSDL2", "libwayland"};
  for (const std::string& library : mapped) {
    for (const std::string& prefix : unwanted) {
      EXPECT_NE(library.rfind(prefix, 0), 0U) << library << " is mapped";
    }
  }
  const bool showsXlib = std::any_of(mapped.begin(), mapped.end(), [](const std::string& library) {
    return library.rfind("libX11.so", 0) == 0;
  });
  EXPECT_TRUE(showsXlib) << "the map does not show the program's libraries";
  quitViewer();
}

}  // namespace
}  // namespace e2e
