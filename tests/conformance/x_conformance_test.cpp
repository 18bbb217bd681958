// The scenario table played in a real window: the native X program and the SDL one
// (VIEWER_BACKEND=sdl), each in its journaling build, driven through XTest on a private
// X server under openbox.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/conformance/scenario_table.h"
#include "tests/e2e/viewer_on_screen.h"
#include "tests/support/polling.h"
#include "tests/support/program_under_test.h"

// Xlib after GoogleTest: its macros (None, Bool) would break GoogleTest's names.
#include <X11/Xlib.h>

namespace conformance {
namespace {

using e2e::ViewerOnScreenTest;
using std::chrono::milliseconds;

// How long a window on a loaded machine may take to show what it was told to.
constexpr milliseconds kScreenLag{5000};

std::string runtimeUnderTest() { return testkit::sdlProgramUnderTest() ? "sdl" : "x11"; }

class XConformanceTest : public ViewerOnScreenTest,
                         public ::testing::WithParamInterface<Scenario>,
                         private ScenarioActions {
 protected:
  void play(const Scenario& scenario);

 private:
  std::string key(const std::string& name) override { return run({"key", name}); }
  std::string move(int x, int y) override {
    const testkit::ScreenRect area = visibleDrawingArea(window_);
    return run({"mousemove", std::to_string(area.left + x), std::to_string(area.top + y)});
  }
  std::string click() override { return run({"click", "1"}); }
  std::string doubleClick() override {
    return run({"click", "--repeat", "2", "--delay", "120", "1"});
  }
  std::string flood(int motions, int x1, int y1, int x2, int y2) override;
  std::string close() override {
    testkit::requestClose(session_->display(), window_, testkit::CloseRoute::DeleteWindowMessage);
    // Sent before whatever the next step sends from another connection.
    XSync(session_->display(), False);
    return "";
  }
  std::string destroy() override {
    XDestroyWindow(session_->display(), window_);
    XSync(session_->display(), False);
    return "";
  }
  std::string expose() override;
  std::string shows(int frame) override {
    std::optional<int> shown;
    if (testkit::waitUntil([&] { return (shown = shownFrame(window_)) == frame; }, kScreenLag)) {
      return "";
    }
    return "the screen shows " + (shown ? "frame " + std::to_string(*shown) : "no frame") +
           ", not frame " + std::to_string(frame);
  }

  // Runs xdotool to its end: what it sent has left for the server.
  std::string run(const std::vector<std::string>& arguments) {
    xdotool(arguments);
    return HasFatalFailure() ? "xdotool failed" : "";
  }

  Window window_ = None;
};

std::string XConformanceTest::flood(int motions, int x1, int y1, int x2, int y2) {
  const testkit::ScreenRect area = visibleDrawingArea(window_);
  std::vector<std::string> arguments;
  for (int i = 0; i < motions; ++i) {
    const bool first = i % 2 == 0;
    arguments.insert(arguments.end(), {"mousemove", std::to_string(area.left + (first ? x1 : x2)),
                                       std::to_string(area.top + (first ? y1 : y2))});
  }
  // A question last, so that the server has made every motion before xdotool ends: a
  // step after this one, sent from another connection, comes behind them all.
  arguments.emplace_back("getmouselocation");
  return run(arguments);
}

// A window of another program laid over the viewer's drawing area a moment, then taken
// away: the server asks the viewer to draw what it uncovers.
std::string XConformanceTest::expose() {
  Display* display = session_->display();
  const testkit::ScreenRect area = visibleDrawingArea(window_);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  const Window cover = XCreateWindow(
      display, DefaultRootWindow(display), area.left, area.top,
      static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), 0, CopyFromParent,
      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  std::this_thread::sleep_for(milliseconds(50));
  XDestroyWindow(display, cover);
  XSync(display, False);
  return "";
}

// Reads the journal as the program writes it, a line at a time, and gives each to the
// player; the end once every line written before it is read.
void XConformanceTest::play(const Scenario& scenario) {
  window_ = startViewer();
  ASSERT_NE(window_, None);
  ScenarioPlayer player(scenario, *this);
  player.start();
  std::size_t read = 0;
  auto lastNews = std::chrono::steady_clock::now();
  while (!player.finished()) {
    const std::optional<testkit::ExitResult> exit = viewer_->waitForExit(milliseconds(0));
    const std::string journal = viewer_->output();
    for (std::size_t end; (end = journal.find('\n', read)) != std::string::npos; read = end + 1) {
      player.onLine(journal.substr(read, end - read));
      lastNews = std::chrono::steady_clock::now();
    }
    if (player.finished()) break;
    if (exit) {
      player.onEnd(exit->exited ? exit->status : 128 + exit->signal);
      break;
    }
    if (std::chrono::steady_clock::now() - lastNews > e2e::kReactionTimeout) {
      FAIL() << "nothing came in " << e2e::kReactionTimeout.count() << " ms while waiting for "
             << player.waitingFor() << "; " << viewer_->errors();
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
  EXPECT_EQ(player.failure(), "") << viewer_->errors();
}

TEST_P(XConformanceTest, JournalsWhatTheTableSays) {
  const Scenario& scenario = GetParam();
  if (scenario.notOn.contains(runtimeUnderTest())) {
    GTEST_SKIP() << scenario.notOn.at(runtimeUnderTest());
  }
  program_ = testkit::sdlProgramUnderTest() ? JOURNAL_SDL_PROGRAM : JOURNAL_PROGRAM;
  play(scenario);
}

INSTANTIATE_TEST_SUITE_P(Table, XConformanceTest,
                         ::testing::ValuesIn(readScenarios(SCENARIO_TABLE)),
                         [](const auto& test) { return testNameOf(test.param); });

}  // namespace
}  // namespace conformance
