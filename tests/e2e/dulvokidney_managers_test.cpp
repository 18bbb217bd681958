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
#include "tests/support/screen_capture.h"
#include "tests/e2e/viewer_on_screen.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;
namespace {

using std::chrono::milliseconds;

// Where a manager puts the client area, by a policy of its own (see the README).
enum class PlacementRule {
  AsAsked,                // at (3, 29)
  TitleBarOnScreen,       // moved down until the whole title bar is on screen
  MaximizedWhenTooLarge,  // a window that with its frame would not fit is maximized
};

// A window manager as these tests run it, on a screen of a given size, and where it
// departs from what the window asks for.
struct ManagerCase {
  const char* name;
  // Writes what the manager needs into `home` and says how to start it.
  std::function<WindowManager(const std::string& home)> prepare;
  const char* screen = kDefaultScreenSize;
  PlacementRule placement = PlacementRule::AsAsked;
  bool offersMinimize = false;  // offers minimizing whatever the window's hints say
};

void PrintTo(const ManagerCase& manager, std::ostream* out) { *out << manager.name; }

std::string writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
  return path;
}

// The desktops' managers want a session bus of their own; the accessibility bridge
// they would start on it is of no use here.
WindowManager onSessionBus(const std::string& name, const std::string& home,
                           std::vector<std::string> command,
                           const std::vector<std::string>& variables = {}) {
  std::vector<std::string> argv{"/usr/bin/dbus-run-session", "--", "/usr/bin/env",
                                "NO_AT_BRIDGE=1"};
  argv.insert(argv.end(), variables.begin(), variables.end());
  argv.insert(argv.end(), command.begin(), command.end());
  return WindowManager{name, argv, {"HOME=" + home}};
}

WindowManager mutter(const std::string& home) {
  return onSessionBus("mutter", home, {"/usr/bin/mutter", "--x11", "--replace", "--sm-disable"});
}

// muffin reads a settings schema that only the whole Cinnamon desktop installs; the
// test command compiles it into a folder of its own.
WindowManager muffin(const std::string& home) {
  return onSessionBus("muffin", home, {"/usr/bin/muffin", "--replace", "--sm-disable"},
                      {"GSETTINGS_SCHEMA_DIR=" MUFFIN_SCHEMA_DIR});
}

WindowManager marco(const std::string& home) {
  return onSessionBus("marco", home, {"/usr/bin/marco", "--replace"});
}

WindowManager xfwm4(const std::string& home) {
  return onSessionBus("xfwm4", home, {"/usr/bin/xfwm4", "--compositor=off"});
}

WindowManager kwin(const std::string& home) {
  return onSessionBus("kwin", home, {"/usr/bin/kwin_x11", "--replace"}, {"QT_QPA_PLATFORM=xcb"});
}

const std::vector<ManagerCase>& managerCases() {
  static const std::vector<ManagerCase> cases{
      {"openbox_default_settings",
       [](const std::string& home) {
         return WindowManager{"openbox", {"/usr/bin/openbox"}, {"HOME=" + home}};
       },
       kDefaultScreenSize, PlacementRule::AsAsked, true},
      {"fluxbox",
       [](const std::string& home) {
         // No wallpaper: its default style would run a helper that fails and says so in
         // a window of its own, which may come up over the viewer's. "none" still runs
         // the helper to restore the last wallpaper; "unset" never runs it.
         writeFile(home + "/.fluxbox/overlay", "background: unset\n");
         return WindowManager{"fluxbox", {"/usr/bin/fluxbox"}, {"HOME=" + home}};
       }},
      {"i3_tiling",
       [](const std::string& home) {
         const std::string config =
             writeFile(home + "/i3.conf", "# i3 config file (v4)\nfont pango:monospace 8\n");
         return WindowManager{"i3", {"/usr/bin/i3", "-c", config}, {"HOME=" + home}};
       }},
      {"metacity_gnome_family",
       [](const std::string& home) {
         return onSessionBus("metacity", home, {"/usr/bin/metacity"});
       },
       kDefaultScreenSize, PlacementRule::TitleBarOnScreen},
      {"icewm",
       [](const std::string& home) {
         return WindowManager{"icewm", {"/usr/bin/icewm"}, {"HOME=" + home}};
       }},
      {"jwm",
       [](const std::string& home) {
         return WindowManager{"jwm", {"/usr/bin/jwm"}, {"HOME=" + home}};
       }},
      {"mutter_gnome", mutter, kDefaultScreenSize, PlacementRule::TitleBarOnScreen},
      {"muffin_cinnamon", muffin, kDefaultScreenSize, PlacementRule::TitleBarOnScreen},
      {"marco_mate", marco},
      {"xfwm4_xfce", xfwm4, kDefaultScreenSize, PlacementRule::MaximizedWhenTooLarge},
      {"xfwm4_xfce_1920x1080", xfwm4, "1920x1080"},
      {"kwin_kde", kwin, kDefaultScreenSize, PlacementRule::AsAsked, true},
      {"kwin_kde_1920x1080", kwin, "1920x1080", PlacementRule::AsAsked, true},
  };
  return cases;
}

// The share of black, as the screen shows it, among the on-screen pixels of the title bar
// that the manager draws above the client area; nothing where it tells of no such bar.
std::optional<double> blackShareOfTitleBar(Display* display, Window window,
                                           const ScreenRect& client) {
  const std::optional<std::vector<long>> extents =
      longsProperty(display, window, "_NET_FRAME_EXTENTS");
  if (!extents || extents->size() != 4 || (*extents)[2] <= 0) return std::nullopt;
  const int top = std::max(0, client.top - static_cast<int>((*extents)[2]));
  const int left = std::max(0, client.left);
  const int right = std::min(client.left + client.width, DisplayWidth(display, DefaultScreen(display)));
  if (top >= client.top || left >= right) return std::nullopt;
  // The bar is drawn in the colours of the frame, the window that the manager made
  // around the client.
  const viewer::runtime::Picture bar =
      captureScreenAsShownThrough(display, topLevelAncestor(display, window),
                                  ScreenRect{left, top, right - left, client.top - top});
  const auto black = std::count(bar.pixels.begin(), bar.pixels.end(), 0u);
  return static_cast<double>(black) / static_cast<double>(bar.pixels.size());
}

class WindowManagerTest : public ViewerOnScreenTest,
                          public ::testing::WithParamInterface<ManagerCase> {
 protected:
  std::optional<WindowManager> windowManager() override {
    return GetParam().prepare(workDirectory_ + "/home");
  }
  std::string screenSize() override { return GetParam().screen; }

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

  // Whether the part of the window's client area on screen changes within 1.2 s: at the
  // start pace a new frame comes each second.
  bool windowChanges(Window window) {
    Display* display = session_->display();
    const ScreenRect client = clientArea(display, window);
    const int left = std::max(0, client.left);
    const int top = std::max(0, client.top);
    const int right = std::min(client.left + client.width, DisplayWidth(display, DefaultScreen(display)));
    const int bottom = std::min(client.top + std::min(client.height, comparedRows_),
                                DisplayHeight(display, DefaultScreen(display)));
    if (right <= left || bottom <= top) return false;
    const ScreenRect seen{left, top, right - left, bottom - top};
    const viewer::runtime::Picture before = captureScreen(display, seen);
    std::this_thread::sleep_for(milliseconds(1200));
    return captureScreen(display, seen).pixels != before.pixels;
  }

  void expectInPlace(Window window) {
    Display* display = session_->display();
    const ScreenRect client = clientArea(display, window);
    EXPECT_EQ(client.width, 1018);
    EXPECT_EQ(client.height, 736);
    const std::optional<std::vector<long>> extents =
        longsProperty(display, window, "_NET_FRAME_EXTENTS");
    switch (GetParam().placement) {
      case PlacementRule::AsAsked:
        EXPECT_EQ(client.left, 3);
        EXPECT_EQ(client.top, 29);
        break;
      case PlacementRule::TitleBarOnScreen:
        EXPECT_EQ(client.left, 3);
        ASSERT_TRUE(extents && extents->size() == 4);
        EXPECT_EQ(client.top, std::max(29L, (*extents)[2])) << "title bar height " << (*extents)[2];
        break;
      case PlacementRule::MaximizedWhenTooLarge: {
        const std::optional<std::vector<long>> state =
            longsProperty(display, window, "_NET_WM_STATE");
        ASSERT_TRUE(state.has_value());
        for (const char* maximized : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}) {
          EXPECT_NE(std::find(state->begin(), state->end(),
                              static_cast<long>(XInternAtom(display, maximized, False))),
                    state->end())
              << maximized;
        }
        const int screenWidth = DisplayWidth(display, DefaultScreen(display));
        const int screenHeight = DisplayHeight(display, DefaultScreen(display));
        EXPECT_TRUE(client.left >= 0 && client.left + client.width <= screenWidth &&
                    client.top >= 0 && client.top + client.height <= screenHeight)
            << "client area at (" << client.left << ", " << client.top << ")";
        break;
      }
    }
  }
};

TEST_P(WindowManagerTest, OpensInPlaceFixedWithItsTitleBarAndTakesKeysAndQuitsBothWays) {
  const ManagerCase& manager = GetParam();
  Display* display = session_->display();
  const Window window = startSettledViewer();
  ASSERT_NE(window, None) << viewer_->errors();
  expectInPlace(window);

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
  // Every manager here draws its title bar in light colours or in its own; a bar of
  // black is one drawn without the window's colours (the title and close box lost).
  if (const std::optional<double> black =
          blackShareOfTitleBar(display, window, clientArea(display, window))) {
    EXPECT_LT(*black, 0.5) << "share of black pixels in the title bar";
  }

  expectPlaying(window);
  // Keys arrive with no click: the space bar pauses, and "." then steps one frame on.
  xdotool({"key", "space"});
  const std::optional<int> paused = waitForSteadyFrame(window, milliseconds(1500));
  ASSERT_TRUE(paused.has_value()) << "the space bar did not pause play";
  xdotool({"key", "period"});
  waitForFrame(window, (*paused + 1) % 24);

  // Maximized and resized from outside, it plays on ("+" has it play again). Where the
  // manager then puts the picture differs, so play is told by the window's pixels
  // changing, not by which frame they show.
  xdotool({"key", "plus"});
  maximizeFromOutside(display, window);
  resizeTo(display, window, 1300, 900);
  // The manager's own drawing settles first.
  std::this_thread::sleep_for(milliseconds(500));
  EXPECT_TRUE(waitUntil([&] { return windowChanges(window); }, kReactionTimeout))
      << "nothing changes in the window after it was maximized and resized; "
      << viewer_->errors();
  ASSERT_FALSE(viewer_->waitForExit(milliseconds(0)).has_value()) << viewer_->errors();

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
