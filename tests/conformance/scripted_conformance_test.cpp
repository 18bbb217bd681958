// The scenario table played on the scripted runtime: the runtime core over a window
// system that a script plays, the program's own window and procedures above it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/conformance/journal.h"
#include "tests/conformance/scenario_table.h"
#include "tests/support/numbered_frames.h"
#include "viewer/dulvo_kidney.h"
#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/core/pointer_tracker.h"
#include "viewer/runtime/program_end.h"
#include "viewer/runtime/testing/scripted_runtime.h"

namespace conformance {
namespace {

using viewer::runtime::InputEvent;
using viewer::runtime::ScriptedRuntime;

// Enough for every scenario at the quickest pace; a scenario stuck on a line runs out.
constexpr int kPassLimit = 100'000;

// The scripted window types characters, not keys: these are the characters that the
// keys of the table type on every keyboard layout.
const std::map<std::string, std::int16_t> kTypedBy{
    {"space", ' '}, {"period", '.'},     {"slash", '/'}, {"asterisk", '*'},
    {"comma", ','}, {"plus", '+'},       {"minus", '-'}, {"Escape", 27},
    {"a", 'a'},     {"ctrl+bracketleft", 27}};

// The steps that act, as news and input due in the next pump. The pointer's pixels go
// through the core's own tracker, as every backend's do.
class ScriptedActions final : public ScenarioActions {
 public:
  explicit ScriptedActions(ScriptedRuntime& runtime) : runtime_(runtime) {}

  std::string key(const std::string& name) override {
    const auto typed = kTypedBy.find(name);
    if (typed == kTypedBy.end()) return "no character is typed by " + name + " here";
    queue({InputEvent::key(typed->second)});
    return "";
  }
  std::string move(int x, int y) override {
    pointer_ = {x + kBorder, y + kBorder};
    std::vector<InputEvent> events;
    tracker_.motion(pointer_.x, pointer_.y, 0, 0, events);
    queue(events);
    return "";
  }
  std::string click() override {
    queue(pressAndRelease(2000));
    return "";
  }
  std::string doubleClick() override {
    std::vector<InputEvent> events = pressAndRelease(2000);
    const std::vector<InputEvent> second = pressAndRelease(100);
    events.insert(events.end(), second.begin(), second.end());
    queue(events);
    return "";
  }
  std::string flood(int motions, int x1, int y1, int x2, int y2) override {
    std::vector<InputEvent> events;
    for (int i = 0; i < motions; ++i) {
      const bool first = i % 2 == 0;
      tracker_.motion((first ? x1 : x2) + kBorder, (first ? y1 : y2) + kBorder, 0, 0, events);
    }
    queue(events);
    return "";
  }
  // In its place among the input of the same pump, as a window system queues it.
  std::string close() override {
    runtime_.queueClose(runtime_.pumps() + 1);
    return "";
  }
  std::string destroy() override {
    runtime_.window().news().destroyed = true;
    return "";
  }
  std::string expose() override {
    runtime_.window().askToBeDrawn();
    return "";
  }
  std::string shows(int frame) override {
    const int shown = testkit::NumberedFrames::slotOf(*runtime_.pictures().back());
    if (shown == frame) return "";
    return "frame " + std::to_string(shown) + " is on show, not " + std::to_string(frame);
  }

 private:
  static constexpr int kBorder = 2;  // the drawing area's place in the client area

  // A press and release where the pointer is, `afterMilliseconds` after the last press.
  std::vector<InputEvent> pressAndRelease(std::uint32_t afterMilliseconds) {
    pressedAt_ += afterMilliseconds;
    std::vector<InputEvent> events;
    tracker_.press(viewer::runtime::kLeftButton, pointer_.x, pointer_.y, pressedAt_, true, events);
    tracker_.release(viewer::runtime::kLeftButton, pointer_.x, pointer_.y, events);
    return events;
  }
  // Due in the pump after the one under way, if any: what a user does on seeing a line
  // reaches the program at its next look.
  void queue(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) runtime_.queue(runtime_.pumps() + 1, event);
  }

  ScriptedRuntime& runtime_;
  viewer::runtime::FormLayout layout_ = viewer::dulvoKidneyLayout();
  viewer::runtime::PointerTracker tracker_{layout_};
  struct {
    int x = 0;
    int y = 0;
  } pointer_;  // in the client area
  std::uint32_t pressedAt_ = 0;
};

class ScriptedConformanceTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(ScriptedConformanceTest, JournalsWhatTheTableSays) {
  const Scenario& scenario = GetParam();
  if (scenario.notOn.contains("scripted")) GTEST_SKIP() << scenario.notOn.at("scripted");
  ScriptedRuntime runtime;
  NamedFrames frames(std::make_unique<testkit::NumberedFrames>());
  ScriptedActions actions(runtime);
  ScenarioPlayer player(scenario, actions);
  std::vector<std::string> journal;
  JournalingRuntime journaling(runtime, frames, [&](const std::string& line) {
    journal.push_back(line);
    player.onLine(line);
  });
  viewer::DulvoKidney window(journaling, frames);
  journaling.showWindow(viewer::dulvoKidneyLayout());
  player.start();
  int passes = 0;
  try {
    window.beginPlay();
    for (; !player.finished() && passes < kPassLimit; ++passes) window.playOnePass();
  } catch (const viewer::runtime::ProgramEnd& end) {
    player.onEnd(end.exitStatus);
  }
  std::string tail;
  for (std::size_t i = journal.size() > 8 ? journal.size() - 8 : 0; i < journal.size(); ++i) {
    tail += "\n  " + journal[i];
  }
  EXPECT_TRUE(player.finished()) << "after " << passes << " passes, still " << player.waitingFor()
                                 << "; the journal ends:" << tail;
  EXPECT_EQ(player.failure(), "") << "the journal ends:" << tail;
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptedConformanceTest,
                         ::testing::ValuesIn(readScenarios(SCENARIO_TABLE)),
                         [](const auto& test) { return testNameOf(test.param); });

}  // namespace
}  // namespace conformance
