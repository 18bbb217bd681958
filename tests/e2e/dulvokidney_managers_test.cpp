// The viewer's window under the window managers that people use, each with its own
// way of framing and placing a fixed-size dialog: the client area's place and size,
// what the manager offers to do with the window, play, and both ways of quitting.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/polling.h"
#include "tests/support/probe_layout.h"
#include "tests/support/program_under_test.h"
#include "tests/e2e/viewer_on_screen.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

// A window manager as these tests run it, and where it departs from what the window
// asks for by a policy of its own (see the README).
struct ManagerCase {
  const char* name;
  // Writes what the manager needs into `home` and says how to start it.
  std::function<WindowManager(const std::string& home)> prepare;
  bool offersMinimize = false;  // offers minimizing whatever the window's hints say
  bool keepsTitleOnScreen = false;  // puts its whole title bar below the screen's top
};

void PrintTo(const ManagerCase& manager, std::ostream* out) { *out << manager.name; }

std::string writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
  return path;
}

const std::vector<ManagerCase>& managerCases() {
  static const std::vector<ManagerCase> cases{
      {"openbox_default_settings",
       [](const std::string& home) {
         return WindowManager{"openbox", {"/usr/bin/openbox"}, {"HOME=" + home}};
       },
       true, false},
      {"fluxbox",
       [](const std::string& home) {
         // No wallpaper: its default style would run a helper that fails and says so.
         writeFile(home + "/.fluxbox/overlay", "background: none\n");
         return WindowManager{"fluxbox", {"/usr/bin/fluxbox"}, {"HOME=" + home}};
       },
       false, false},
      {"i3_tiling",
       [](const std::string& home) {
         const std::string config =
             writeFile(home + "/i3.conf", "# i3 config file (v4)\nfont pango:monospace 8\n");
         return WindowManager{"i3", {"/usr/bin/i3", "-c", config}, {"HOME=" + home}};
       },
       false, false},
      {"metacity_gnome_family",
       [](const std::string& home) {
         return WindowManager{"metacity",
                              {"/usr/bin/dbus-run-session", "--", "/usr/bin/env",
                               "NO_AT_BRIDGE=1", "/usr/bin/metacity"},
                              {"HOME=" + home}};
       },
       false, true},
      {"icewm",
       [](const std::string& home) {
         return WindowManager{"icewm", {"/usr/bin/icewm"}, {"HOME=" + home}};
       },
       false, false},
      {"jwm",
       [](const std::string& home) {
         return WindowManager{"jwm", {"/usr/bin/jwm"}, {"HOME=" + home}};
       },
       false, false},
  };
  return cases;
}

class WindowManagerTest : public ViewerOnScreenTest,
                          public ::testing::WithParamInterface<ManagerCase> {
 protected:
  std::optional<WindowManager> windowManager() override {
    return GetParam().prepare(workDirectory_ + "/home");
  }

  void SetUp() override {
    ViewerOnScreenTest::SetUp();
    // Panels and task bars along the screen's bottom may lie over the window there.
    comparedRows_ = 600;
  }

  // The viewer's window once its placement has settled (it may be moved once in its
  // first second or so).
  Window startSettledViewer() {
    if (startViewer() == None) return None;
    std::this_thread::sleep_for(milliseconds(1300));
    return findWindowByTitle(session_->display(), probeLayout().caption).value_or(None);
  }

  void expectPlaying(Window window) {
    std::optional<int> first;
    ASSERT_TRUE(waitUntil([&] { return (first = shownFrame(window)).has_value(); },
                          kReactionTimeout))
        << "no frame on screen; " << viewer_->errors();
    waitForFrame(window, (*first + 1) % 24);
  }
};

TEST_P(WindowManagerTest, OpensInPlaceFixedPlaysAndQuitsBothWays) {
  const ManagerCase& manager = GetParam();
  Display* display = session_->display();
  const Window window = startSettledViewer();
  ASSERT_NE(window, None) << viewer_->errors();

  const ScreenRect client = clientArea(display, window);
  EXPECT_EQ(client.width, 1018);
  EXPECT_EQ(client.height, 736);
  EXPECT_EQ(client.left, 3);
  const std::optional<std::vector<long>> extents =
      longsProperty(display, window, "_NET_FRAME_EXTENTS");
  if (manager.keepsTitleOnScreen) {
    ASSERT_TRUE(extents && extents->size() == 4);
    EXPECT_EQ(client.top, std::max(29L, (*extents)[2])) << "title bar height " << (*extents)[2];
  } else {
    EXPECT_EQ(client.top, 29);
  }

  if (const std::optional<std::vector<long>> allowed =
          longsProperty(display, window, "_NET_WM_ALLOWED_ACTIONS")) {
    const auto offered = [&](const char* action) {
      return std::find(allowed->begin(), allowed->end(),
                       static_cast<long>(XInternAtom(display, action, False))) != allowed->end();
    };
    EXPECT_FALSE(offered("_NET_WM_ACTION_RESIZE"));
    EXPECT_FALSE(offered("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(offered("_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_EQ(offered("_NET_WM_ACTION_MINIMIZE"), manager.offersMinimize);
    EXPECT_TRUE(offered("_NET_WM_ACTION_CLOSE"));
  }

  expectPlaying(window);
  requestClose(display, window, CloseRoute::WindowManagerRequest);
  std::optional<ExitResult> result = viewer_->waitForExit(kReactionTimeout);
  EXPECT_TRUE(result && result->exited && result->status == 0)
      << "after the close request: " << describe(result) << "; " << viewer_->errors();

  const Window again = startViewer();
  ASSERT_NE(again, None) << viewer_->errors();
  expectPlaying(again);
  xdotool({"key", "Escape"});
  result = viewer_->waitForExit(kReactionTimeout);
  EXPECT_TRUE(result && result->exited && result->status == 0)
      << "after Esc: " << describe(result) << "; " << viewer_->errors();
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerTest, ::testing::ValuesIn(managerCases()),
                         [](const ::testing::TestParamInfo<ManagerCase>& param) {
                           return std::string(param.param.name);
                         });

// A window manager that is still starting: it redirects map requests but drops the
// first one it sees, as openbox with its default settings does for a moment after it
// announces itself. The test's own connection plays it.
class StartingManagerTest : public ViewerOnScreenTest {
 protected:
  std::optional<WindowManager> windowManager() override { return std::nullopt; }
};

TEST_F(StartingManagerTest, AWindowWhoseMapRequestWasDroppedIsShownAgain) {
  if (sdlProgramUnderTest()) GTEST_SKIP() << "the SDL program maps its window once";
  Display* display = session_->display();
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
  XSync(display, False);
  xdotool({"mousemove", "1023", "767"});
  viewer_ = startProgram({programUnderTest()});
  int requests = 0;
  const bool shown = waitUntil(
      [&] {
        while (XPending(display) > 0) {
          XEvent event;
          XNextEvent(display, &event);
          if (event.type != MapRequest) continue;
          // The first is dropped; the next is granted.
          if (++requests > 1) XMapWindow(display, event.xmaprequest.window);
        }
        const std::optional<Window> window = findWindowByTitle(display, probeLayout().caption);
        if (!window) return false;
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, *window, &attributes);
        return attributes.map_state == IsViewable;
      },
      kReactionTimeout);
  EXPECT_TRUE(shown) << requests << " map requests seen; " << viewer_->errors();
  EXPECT_EQ(requests, 2) << "the window is shown once more, and only once";
}

}  // namespace
}  // namespace e2e
