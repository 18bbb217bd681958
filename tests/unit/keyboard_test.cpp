#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_viewer.h"

namespace viewer::testing {
namespace {

// The key map is the controls' and is checked there, key by key; here, that the window's
// procedure hands the key to it and its command to the state the loop reads, and gives
// the code back unchanged.
TEST(KeyPressTest, TheWindowsProcedureStoresTheKeysCommandForTheLoop) {
  ScriptedViewer viewer;
  viewer.window.emplace(viewer.runtime, viewer.holders);
  std::int16_t keyAscii = '+';
  viewer.window->Picture1_KeyPress(keyAscii);
  EXPECT_TRUE(viewer.state().n.sameAs(3_i)) << viewer.state().n;
  EXPECT_EQ(keyAscii, '+') << "the code handed in must come back unchanged";
  EXPECT_TRUE(viewer.state().k.isEmpty());
  EXPECT_TRUE(viewer.state().m.isEmpty());
  EXPECT_TRUE(viewer.state().nm.isEmpty());
}

TEST(KeyPressTest, RepeatingAKeyBeforeThePassActsOnce) {
  ScriptedViewer viewer;
  viewer.afterPass(2, InputEvent::key('+'));
  viewer.afterPass(2, InputEvent::key('+'));
  viewer.runPasses(4);
  EXPECT_EQ(viewer.framesShownByLoop(), (std::vector<int>{1, 2, 4, 5}));
}

// The quit sequence hides the window and ends the program at once: nothing is shown
// after the pump that ran it, whatever state the viewer was in.
TEST(QuitTest, EscAndDoubleClickEndTheProgramInEveryState) {
  struct State {
    std::string name;
    std::vector<std::pair<int, InputEvent>> setUp;  // (pump, event)
    int quitPump;
  };
  const State states[] = {
      {"while the frames load", {}, 7},
      {"in start-up play", {}, pumpAfterPass(3)},
      {"in forward play", {{pumpAfterPass(1), InputEvent::key('+')}}, pumpAfterPass(3)},
      {"in reverse play", {{pumpAfterPass(1), InputEvent::key('-')}}, pumpAfterPass(3)},
      {"paused", {{pumpAfterPass(1), InputEvent::key('/')}}, pumpAfterPass(3)},
      {"in scrub mode",
       {{pumpAfterPass(1), InputEvent::click()},
        {pumpAfterPass(2), InputEvent::move(1.0F, 2.0F)}},
       pumpAfterPass(3)},
  };
  const std::pair<std::string, InputEvent> quitters[] = {
      {"Esc", InputEvent::key(27)}, {"double-click", InputEvent::dblClick()}};
  for (const auto& state : states) {
    for (const auto& [quitterName, quitter] : quitters) {
      SCOPED_TRACE(quitterName + " " + state.name);
      ScriptedViewer viewer;
      for (const auto& [pump, event] : state.setUp) {
        viewer.at(pump, event);
      }
      viewer.at(state.quitPump, quitter);
      viewer.at(state.quitPump, InputEvent::key('+'));  // never runs
      viewer.runPasses(10);
      EXPECT_TRUE(viewer.ended);
      EXPECT_TRUE(viewer.runtime.hidden());
      EXPECT_EQ(viewer.runtime.pumps(), state.quitPump);
      EXPECT_EQ(viewer.runtime.pictures().size(), viewer.runtime.picturesBeforePump(state.quitPump));
      EXPECT_FALSE(viewer.state().n == 3_i);
    }
  }
}

TEST(QuitTest, ClosingTheWindowEndsTheProgramWithoutTheQuitSequence) {
  ScriptedViewer viewer;
  viewer.closeAfterPass(2);
  viewer.runPasses(10);
  EXPECT_TRUE(viewer.ended);
  EXPECT_EQ(viewer.runtime.pumps(), pumpAfterPass(2));
  EXPECT_EQ(viewer.framesShownByLoop(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace viewer::testing
