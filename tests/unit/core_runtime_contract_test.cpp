// The runtime core's order of things over a window system played from a script: what it
// asks of the window, when the event procedures run, and what ends the program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/scripted_platform_window.h"
#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/core/core_runtime.h"
#include "viewer/runtime/program_end.h"
#include "viewer/runtime/runtime_error.h"

namespace viewer::runtime {
namespace {

using scripted::RecordingProcedures;
using scripted::ScriptedPlatformWindow;
using scripted::str;
using scripted::WindowEvent;
using scripted::Word;

// The runtime's clock stands still but where a step moves it on.
constexpr SteadyPacer::Clock::time_point kEpoch =
    SteadyPacer::Clock::time_point() + std::chrono::hours(1);
SteadyPacer::Clock::time_point runtimeNow = kEpoch;
SteadyPacer::Clock::time_point readRuntimeClock() { return runtimeNow; }

// Where the layout puts the client area's top-left corner.
ScreenPoint wantedOrigin() {
  const PixelGeometry geometry = pixelGeometry(dulvoKidneyLayout());
  return {geometry.client.left, geometry.client.top};
}

ScreenPoint offset(ScreenPoint point, int dx, int dy) { return {point.x + dx, point.y + dy}; }

WindowEvent click() { return InputEvent::click(); }
WindowEvent dblClick() { return InputEvent::dblClick(); }
WindowEvent key(std::int16_t keyAscii) { return InputEvent::key(keyAscii); }
WindowEvent move(float x, float y) { return InputEvent::move(x, y); }

// What the window system holds, and when the core gets to see it.
// Each member has an initializer of its own, so that a case names only what it uses.
struct Script {
  std::vector<WindowEvent> waiting{};                            // from the start
  std::vector<std::pair<int, WindowEvent>> arrivingOnHandOut{};  // as the n-th is handed out
  std::vector<std::pair<int, Word>> toldOnRead{};                // by the n-th read
  std::vector<std::optional<PlacementSeen>> looks{};             // the placement's, in turn
};

// One thing the program does with the runtime once its window is shown.
struct Step {
  enum class Kind { Pump, KeepAlive, Hide, SetPicture, Wait };
  Kind kind = Kind::Pump;
  char picture = 0;      // SetPicture: the picture's name
  int milliseconds = 0;  // Wait: how far the runtime's clock moves on
};

Step pump() { return {Step::Kind::Pump}; }
Step keepAlive() { return {Step::Kind::KeepAlive}; }
Step hide() { return {Step::Kind::Hide}; }
Step picture(char name) { return {Step::Kind::SetPicture, name}; }
Step wait(int milliseconds) { return {Step::Kind::Wait, 0, milliseconds}; }

struct ContractCase {
  std::string name;
  Script script;
  std::vector<Step> steps;
  std::vector<std::string> journal;  // from the window shown on
  std::string end;                   // how the steps ended; empty when they all returned
};

class CoreRuntimeContractTest : public ::testing::TestWithParam<ContractCase> {
 protected:
  void SetUp() override { runtimeNow = kEpoch; }

  // The same name gives the same picture, as the frame holders do.
  PictureRef pictureNamed(char name) {
    PictureRef& picture = pictures_[name];
    if (!picture) picture = std::make_shared<const Picture>(Picture{name, 1, {}});
    return picture;
  }

  // Runs the steps until one ends the program, and tells how they ended.
  std::string run(CoreRuntime& runtime, EventProcedures& procedures,
                  const std::vector<Step>& steps) {
    try {
      for (const Step& step : steps) {
        switch (step.kind) {
          case Step::Kind::Pump: runtime.doEvents(procedures); break;
          case Step::Kind::KeepAlive: runtime.keepWindowAlive(); break;
          case Step::Kind::Hide: runtime.hideWindow(); break;
          case Step::Kind::SetPicture: runtime.setPicture(pictureNamed(step.picture)); break;
          case Step::Kind::Wait: runtimeNow += std::chrono::milliseconds(step.milliseconds); break;
        }
      }
    } catch (const ProgramEnd& end) {
      return "ProgramEnd " + std::to_string(end.exitStatus);
    } catch (const RuntimeError&) {
      return "RuntimeError";
    }
    return "";
  }

 private:
  std::map<char, PictureRef> pictures_;
};

TEST_P(CoreRuntimeContractTest, AsksOfTheWindowAndRunsTheProceduresInItsOrder) {
  const ContractCase& c = GetParam();
  std::vector<std::string> journal;
  auto owned = std::make_unique<ScriptedPlatformWindow>(journal);
  for (const WindowEvent& event : c.script.waiting) owned->queue(event);
  for (const auto& [n, event] : c.script.arrivingOnHandOut) owned->arriveOnHandOut(n, event);
  for (const auto& [n, word] : c.script.toldOnRead) owned->tellOnRead(n, word);
  owned->answerLooks(c.script.looks);
  CoreRuntime runtime(std::move(owned), &readRuntimeClock);
  RecordingProcedures procedures(journal);

  runtime.showWindow(dulvoKidneyLayout());
  ASSERT_EQ(journal, std::vector<std::string>{"open at " + str(wantedOrigin())});
  journal.clear();

  EXPECT_EQ(run(runtime, procedures, c.steps), c.end);
  EXPECT_EQ(journal, c.journal);
}

std::string caseName(const ::testing::TestParamInfo<ContractCase>& param) {
  return param.param.name;
}

// A pump keeps the window alive first (end checks, news, a needed paint), then runs the
// procedures of the events waiting when it began, in order.
std::vector<ContractCase> pumpOrderCases() {
  return {
      {"the_keep_alive_comes_before_any_input",
       {.waiting = {click(), key(65), move(7, 9)}, .toldOnRead = {{1, Word::NeedsPaint}}},
       {picture('A'), pump()},
       {"paint picture A", "read", "paint all A", "start pump", "Picture1_Click",
        "Picture1_KeyPress 65", "Picture1_MouseMove 7,9"},
       ""},
      {"an_end_request_read_before_the_input_runs_none_of_it",
       {.waiting = {click()}, .toldOnRead = {{1, Word::CloseRequested}}},
       {pump()},
       {"read"},
       "ProgramEnd 0"},
      {"input_arriving_during_a_pump_waits_for_the_next",
       {.waiting = {click(), key(65)}, .arrivingOnHandOut = {{1, dblClick()}}},
       {pump(), pump()},
       {"read", "start pump", "Picture1_Click", "Picture1_KeyPress 65", "read", "start pump",
        "Picture1_DblClick"},
       ""},
      {"the_keep_alive_leaves_input_for_the_next_pump",
       {.waiting = {click(), key(65)}},
       {keepAlive(), keepAlive(), pump()},
       {"read", "read", "read", "start pump", "Picture1_Click", "Picture1_KeyPress 65"},
       ""},
  };
}
INSTANTIATE_TEST_SUITE_P(PumpOrder, CoreRuntimeContractTest, ::testing::ValuesIn(pumpOrderCases()),
                         caseName);

// An end request or the window destroyed ends the program as soon as it is known, before
// any input that comes after it; a failed operation is an error, unless the window was
// destroyed, which explains the failure.
std::vector<ContractCase> endCases() {
  return {
      {"a_close_read_by_the_pump_ends_it_before_later_input",
       {.waiting = {click(), key(65), Word::CloseRequested, dblClick()}},
       {pump()},
       {"read", "start pump", "Picture1_Click", "Picture1_KeyPress 65"},
       "ProgramEnd 0"},
      {"a_destroy_read_by_the_pump_ends_it_before_later_input",
       {.waiting = {click(), Word::Destroyed, key(65)}},
       {pump()},
       {"read", "start pump", "Picture1_Click"},
       "ProgramEnd 0"},
      {"a_failure_read_by_the_keep_alive_is_an_error",
       {.toldOnRead = {{1, Word::Failed}}},
       {keepAlive(), keepAlive()},
       {"read"},
       "RuntimeError"},
      {"a_destroy_read_with_a_failure_ends_as_a_close_does",
       {.toldOnRead = {{1, Word::Destroyed}, {1, Word::Failed}}},
       {keepAlive()},
       {"read"},
       "ProgramEnd 0"},
  };
}
INSTANTIATE_TEST_SUITE_P(Ends, CoreRuntimeContractTest, ::testing::ValuesIn(endCases()),
                         caseName);

// A picture is painted when it is set, once; the whole window again only when the window
// system has asked, with the picture on show then.
std::vector<ContractCase> paintCases() {
  return {
      {"a_needs_paint_read_paints_all_once_with_the_current_picture",
       {.toldOnRead = {{2, Word::NeedsPaint}}},
       {picture('A'), keepAlive(), picture('B'), keepAlive(), keepAlive()},
       {"paint picture A", "read", "paint picture B", "read", "paint all B", "read"},
       ""},
      {"no_news_paints_nothing_again",
       {},
       {picture('A'), keepAlive(), pump()},
       {"paint picture A", "read", "read", "start pump"},
       ""},
      {"a_needs_paint_read_by_the_pump_paints_all_after_its_input",
       {.waiting = {click(), Word::NeedsPaint, key(65)}},
       {picture('A'), pump(), pump()},
       {"paint picture A", "read", "start pump", "Picture1_Click", "Picture1_KeyPress 65",
        "paint all A", "read", "start pump"},
       ""},
      {"a_needs_paint_before_any_picture_paints_the_empty_window",
       {.toldOnRead = {{1, Word::NeedsPaint}}},
       {keepAlive()},
       {"read", "paint all none"},
       ""},
      {"a_picture_set_twice_is_painted_once", {}, {picture('A'), picture('A')},
       {"paint picture A"}, ""},
      {"a_picture_set_again_after_another_is_painted_again",
       {},
       {picture('A'), picture('B'), picture('A')},
       {"paint picture A", "paint picture B", "paint picture A"},
       ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Paint, CoreRuntimeContractTest, ::testing::ValuesIn(paintCases()),
                         caseName);

// The keep-alive looks at the window's place from the settling time on, and asks for
// what the placement decides; the placement's own choices are its test's.
std::vector<ContractCase> placementCases() {
  const ScreenPoint wanted = wantedOrigin();
  const ScreenPoint framedOff = offset(wanted, 6, 27);
  const ScreenPoint keptLower = offset(wanted, 0, 8);
  return {
      {"a_manager_that_honours_moves",
       {.looks = {PlacementSeen{offset(wanted, 2, 18), true, false},
                  PlacementSeen{wanted, true, false}}},
       {keepAlive(), wait(150), keepAlive(), wait(150), keepAlive(), wait(150), keepAlive()},
       {"read", "look", "move to " + str(wanted), "read", "look", "settled at " + str(wanted),
        "read", "read"},
       ""},
      {"a_manager_with_a_policy_of_its_own",
       {.looks = {PlacementSeen{keptLower, true, true}, PlacementSeen{keptLower, true, true},
                  PlacementSeen{keptLower, true, true}}},
       {wait(150), keepAlive(), wait(150), keepAlive(), wait(150), keepAlive()},
       {"look", "move to " + str(wanted), "read", "look", "ask manager for " + str(wanted),
        "read", "look", "settled at " + str(keptLower), "read"},
       ""},
      // Made again as far off the other way as the frame put the client area.
      {"a_frame_put_where_the_window_was_made_and_moves_ignored",
       {.looks = {PlacementSeen{framedOff, true, false}, PlacementSeen{framedOff, true, false},
                  PlacementSeen{offset(wanted, 1, 1), true, false}}},
       {wait(150), keepAlive(), wait(150), keepAlive(), wait(150), keepAlive()},
       {"look", "move to " + str(wanted), "read", "look",
        "open at " + str(offset(wanted, -6, -27)), "read", "look",
        "settled at " + str(offset(wanted, 1, 1)), "read"},
       ""},
      {"a_platform_that_places_windows_its_own_way_is_looked_at_once",
       {.looks = {std::nullopt}},
       {wait(150), keepAlive(), wait(150), keepAlive()},
       {"look", "read", "read"},
       ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Placement, CoreRuntimeContractTest,
                         ::testing::ValuesIn(placementCases()), caseName);

// Hiding is the last thing the program does: the window goes, then what the window
// system said meanwhile is read, and an end request or a failure among it still counts.
std::vector<ContractCase> hideCases() {
  return {
      {"hides_then_reads", {}, {hide()}, {"hide", "read"}, ""},
      {"a_close_pending_at_hide_ends_the_program",
       {.toldOnRead = {{1, Word::CloseRequested}}},
       {hide()},
       {"hide", "read"},
       "ProgramEnd 0"},
      {"a_failure_read_at_hide_is_an_error",
       {.toldOnRead = {{1, Word::Failed}}},
       {hide()},
       {"hide", "read"},
       "RuntimeError"},
  };
}
INSTANTIATE_TEST_SUITE_P(Hide, CoreRuntimeContractTest, ::testing::ValuesIn(hideCases()),
                         caseName);

}  // namespace
}  // namespace viewer::runtime
