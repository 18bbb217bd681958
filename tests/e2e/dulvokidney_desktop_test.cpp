// The viewer among other programs on a desktop: its window changed from outside
// (resized, maximized, made fullscreen, minimized, covered), under no window manager
// and under openbox. Whatever is done to it, it plays on, and a window uncovered or
// restored shows its frame again at once, not a whole pause later.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/polling.h"
#include "tests/support/screen_capture.h"
#include "tests/e2e/viewer_on_screen.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;
namespace {

using std::chrono::milliseconds;

// The plain face colour that shows where the picture area does not cover the window.
constexpr std::uint32_t kFaceColour = 0xD4D0C8;
// The picture area's size, in client-area pixels.
constexpr int kPictureAreaWidth = 1018;
constexpr int kPictureAreaHeight = 768;
// "At once": well inside the one-second pause of the start pace.
constexpr milliseconds kAtOnce{250};

// A change made to the viewer's window from outside.
struct OutsideChange {
  const char* name;
  bool needsManager;                                    // only a window manager does it
  std::function<void(Display*, Window)> make;
};

const std::vector<OutsideChange>& outsideChanges() {
  static const std::vector<OutsideChange> changes{
      {"grown by a tool", false, [](Display* d, Window w) { resizeTo(d, w, 1300, 900); }},
      {"shrunk by a tool", false, [](Display* d, Window w) { resizeTo(d, w, 600, 400); }},
      {"maximized", true,
       [](Display* d, Window w) {
         maximizeFromOutside(d, w);
       }},
      {"made fullscreen", true,
       [](Display* d, Window w) { addWindowState(d, w, "_NET_WM_STATE_FULLSCREEN", nullptr); }},
  };
  return changes;
}

// Hides the viewer's window for a while and shows it again, from outside.
struct HideAndShow {
  const char* name;
  bool needsManager;
  std::function<void(Display*, Window)> hide;
  std::function<void(Display*, Window)> show;
};

// A plain window of another program laid over most of the viewer's.
class CoveringWindow {
 public:
  explicit CoveringWindow(Display* display) : display_(display) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
    window_ = XCreateWindow(display, DefaultRootWindow(display), 100, 100, 700, 500, 0,
                            CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, window_);
    XSync(display, False);
  }
  ~CoveringWindow() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
  }
  CoveringWindow(const CoveringWindow&) = delete;
  CoveringWindow& operator=(const CoveringWindow&) = delete;

 private:
  Display* display_;
  Window window_ = None;
};

const std::vector<HideAndShow>& hideAndShowWays() {
  static std::optional<CoveringWindow> cover;
  static const std::vector<HideAndShow> ways{
      {"covered by another window", false,
       [](Display* d, Window) { cover.emplace(d); },
       [](Display*, Window) { cover.reset(); }},
      {"unmapped and mapped by another program", false,
       [](Display* d, Window w) {
         XUnmapWindow(d, w);
         XSync(d, False);
       },
       [](Display* d, Window w) {
         XMapWindow(d, w);
         XSync(d, False);
       }},
      {"minimized and restored", true,
       [](Display* d, Window w) {
         XIconifyWindow(d, w, DefaultScreen(d));
         XSync(d, False);
       },
       [](Display* d, Window w) {
         sendToManager(d, w, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
         XSync(d, False);
       }},
  };
  return ways;
}

class DesktopTest : public ViewerOnScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::optional<WindowManager> windowManager() override {
    return withManager() ? std::optional(openboxTestSetup()) : std::nullopt;
  }

  static bool withManager() { return GetParam(); }

  // The colour where the window is larger than the picture area, at a place on screen.
  void expectFaceColourAround(Window window) {
    Display* display = session_->display();
    const ScreenRect client = clientArea(display, window);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int rightOfArea = client.left + kPictureAreaWidth;
    if (client.width > kPictureAreaWidth && rightOfArea < screenWidth) {
      EXPECT_EQ(screenPixel(display, rightOfArea, client.top + 100), kFaceColour)
          << "right of the picture area";
    }
    const int belowArea = client.top + kPictureAreaHeight;
    if (client.height > kPictureAreaHeight && belowArea < screenHeight) {
      EXPECT_EQ(screenPixel(display, client.left + 100, belowArea), kFaceColour)
          << "below the picture area";
    }
  }

  // Play goes on: the frame on show changes, then the next one follows it, and the
  // program lives on.
  void expectPlaying(Window window) {
    std::optional<int> first;
    waitUntil([&] { return (first = shownFrame(window)).has_value(); }, kReactionTimeout);
    ASSERT_TRUE(first.has_value()) << "no frame on screen; " << viewer_->errors();
    std::optional<int> changed;
    waitUntil(
        [&] {
          changed = shownFrame(window);
          return changed.has_value() && changed != first;
        },
        kReactionTimeout);
    ASSERT_NE(changed, first) << "frame " << *first << " stays on; " << viewer_->errors();
    waitForFrame(window, (*changed + 1) % 24);
    EXPECT_FALSE(viewer_->waitForExit(milliseconds(0)).has_value()) << viewer_->errors();
  }

  // Pauses play with the space bar and returns the frame it stays on.
  std::optional<int> pause(Window window) {
    waitForLoop(window);
    xdotool({"key", "space"});
    return waitForSteadyFrame(window, milliseconds(1500));
  }
};

TEST_P(DesktopTest, ChangedFromOutsideItPlaysOnWithFaceColourAroundThePicture) {
  for (const OutsideChange& change : outsideChanges()) {
    if (change.needsManager && !withManager()) continue;
    SCOPED_TRACE(change.name);
    const Window window = startViewer();
    ASSERT_NE(window, None);
    ASSERT_TRUE(waitForLoop(window));
    const ScreenRect before = clientArea(session_->display(), window);
    change.make(session_->display(), window);
    // Whether the window changed is the manager's choice; give it time to make it.
    waitUntil(
        [&] {
          const ScreenRect now = clientArea(session_->display(), window);
          return now.width != before.width || now.height != before.height ||
                 now.left != before.left || now.top != before.top;
        },
        milliseconds(1500));
    expectPlaying(window);
    expectFaceColourAround(window);
    RecordProperty(std::string("client area when ") + change.name,
                   std::to_string(clientArea(session_->display(), window).width) + "x" +
                       std::to_string(clientArea(session_->display(), window).height));
    viewer_.reset();
  }
}

TEST_P(DesktopTest, UncoveredOrRestoredItShowsItsFrameAtOnceAndPlaysOn) {
  for (const HideAndShow& way : hideAndShowWays()) {
    if (way.needsManager && !withManager()) continue;
    SCOPED_TRACE(way.name);
    const Window window = startViewer();
    ASSERT_NE(window, None);
    // Paused, the viewer never paints on its own: only the repaint can bring it back.
    const std::optional<int> paused = pause(window);
    ASSERT_TRUE(paused.has_value()) << "the space bar did not pause play";
    way.hide(session_->display(), window);
    std::this_thread::sleep_for(milliseconds(300));
    way.show(session_->display(), window);
    const Clock::time_point shown = Clock::now();
    const bool back = waitUntil(
        [&] {
          XWindowAttributes attributes{};
          XGetWindowAttributes(session_->display(), window, &attributes);
          return attributes.map_state == IsViewable && shownFrame(window) == paused;
        },
        kReactionTimeout);
    ASSERT_TRUE(back) << "frame " << *paused << " never came back; " << viewer_->errors();
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - shown);
    EXPECT_LE(took, kAtOnce) << "the frame came back only after " << took.count() << " ms";
    // Without a manager the focus went with the unmapped window; a user gives it back.
    if (!withManager()) {
      XSetInputFocus(session_->display(), window, RevertToParent, CurrentTime);
      XSync(session_->display(), False);
    }
    xdotool({"key", "plus"});
    expectPlaying(window);
    viewer_.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("UnderOpenbox")
                                             : std::string("NoWindowManager");
                         });

}  // namespace
}  // namespace e2e
