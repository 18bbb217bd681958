/*
 * Feeds scripted clicks, motions and keys to a viewer and checks what its play loop makes of them:
 * the length of the delay, the frames shown and the state left behind. Events are queued first,
 * then runPasses() plays them, so one queued after pass 2 first shows its effect in pass 3. The
 * table tests make a new viewer for each case, because pointer position and play state carry over
 * from pass to pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "scripted_viewer.h"

namespace viewer::testing {
namespace {

using runtime::RuntimeError;

// The expected counts are those of a loop from 0 up to and including k: 2 x 30 x 3 = 180 gives
// 181, 8.59999371 gives 9, and a negative k such as -0.5 x 30 x 3 = -45 gives 0.
TEST(SpeedModeTest, PointerPositionSetsTheCountOfTheNextDelay) {
  struct Case {
    std::string name;
    InputEvent motion;
    float k;               // X x 30 x Y, rounded once to single precision
    long long iterations;  // of the count in the pass after the motion
  };
  // The products were worked out exactly and rounded by hand; none needs more than one
  // rounding, since a single times 30 times a single is exact in double precision.
  const Case cases[] = {
      {"left edge", InputEvent::move(0.0F, 12.0F), 0.0F, 1},
      {"top edge", InputEvent::move(7.0F, 0.0F), 0.0F, 1},
      {"(2, 3)", InputEvent::move(2.0F, 3.0F), 180.0F, 181},
      {"(4, 3): twice the X, twice the count", InputEvent::move(4.0F, 3.0F), 360.0F, 361},
      {"with a button held", InputEvent::move(4.0F, 3.0F, 1), 360.0F, 361},
      {"with Shift, Ctrl and Alt held", InputEvent::move(4.0F, 3.0F, 0, 7), 360.0F, 361},
      // 15590363/2^20 x 30 x 3665/128 = 12771.4903045...; the nearest single is
      // 6539003/512 = 12771.490234375.
      {"bottom-right visible pixel", InputEvent::move(14.868129F, 28.6328125F), 12771.490234375F,
       12772},
      // 1969957/2^27 x 30 x 2500/128 = 8.5999941802..., just below the midpoint
      // 8.5999941825... of the singles 9017747/2^20 and 9017748/2^20: one rounding gives
      // the lower, while rounding after each multiplication in single precision gives the
      // upper, 8.59999466.
      {"(column 1, row 500): one rounding of the exact product",
       InputEvent::move(0.0146773234F, 19.53125F), 8.59999371F, 9},
      {"left of the drawing area, button held", InputEvent::move(-0.5F, 3.0F, 1), -45.0F, 0},
      // -0.1F is -0.100000001490116..., so the product is -6.0000000894...: the nearest
      // single is -6 itself.
      {"above the drawing area, button held", InputEvent::move(2.0F, -0.1F, 1), -6.0F, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedViewer viewer;
    viewer.afterPass(1, c.motion);
    viewer.runPasses(2);
    EXPECT_TRUE(viewer.state().k.sameAs(Variant::single(c.k))) << viewer.state().k;
    // Pass 1 was over before the motion came, so its count is still the start-up one; index 1 is
    // pass 2, the first that can follow the pointer.
    EXPECT_EQ(viewer.runtime.countingPacer().counts().at(0), 1'000'001);
    EXPECT_EQ(viewer.runtime.countingPacer().counts().at(1), c.iterations);
  }
}

// The largest single squared and multiplied by 30 is about 3.5E78, which double precision still
// holds, so that case overflows only when the product becomes a single. Zero times infinity is not
// a number, though neither factor is.
TEST(SpeedModeTest, AnOverflowingOrInvalidProductRaisesAndLeavesTheCount) {
  const float huge = std::numeric_limits<float>::max();
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<std::string, InputEvent> cases[] = {
      {"overflow", InputEvent::move(huge, huge)},
      {"infinity", InputEvent::move(inf, 1.0F)},
      {"zero times infinity", InputEvent::move(0.0F, inf)},
      {"not a number", InputEvent::move(std::nanf(""), 1.0F)},
  };
  for (const auto& [name, motion] : cases) {
    SCOPED_TRACE(name);
    ScriptedViewer viewer;
    // A good motion first, 2 x 30 x 3 = 180, so that the last check can tell a k left alone from
    // one never set.
    viewer.afterPass(1, InputEvent::move(2.0F, 3.0F));
    viewer.afterPass(2, motion);
    EXPECT_THROW(viewer.runPasses(5), RuntimeError);
    EXPECT_TRUE(viewer.state().k.sameAs(Variant::single(180.0F))) << viewer.state().k;
  }
}

// The run must go on past the last event for its effect to show, and expectedFrames needs one
// entry for each pass.
struct ScrubCase {
  std::string name;
  std::vector<std::pair<int, InputEvent>> events;  // (pass it follows, event)
  int passes;
  std::vector<int> expectedFrames;  // frames the loop shows, pass 1 first
};

TEST(ScrubModeTest, ClicksAndVerticalMotionStepAndRestoreTheFrames) {
  const auto click = InputEvent::click();
  const auto key = [](char c) { return InputEvent::key(c); };
  // X stays at 3 because only Y decides the direction: in the first case X goes from 1 to 3 at a
  // level Y of 5, and the step is still forward.
  const auto at = [](float y) { return InputEvent::move(3.0F, y); };
  // With a position known, a smaller Y steps back, an equal or larger one forward, and a pass
  // without a new motion holds the frame. The last case shows that the position is kept: Y = 5
  // after the earlier 10 steps from 6 back to 5, where a viewer with no position would have
  // stepped forward. In the pending '+' case the key skips a frame, 2 to 4, and does so again on
  // leaving, 5 to 7.
  const ScrubCase cases[] = {
      {"down, level and up step forward, forward and back",
       {{2, click}, {3, InputEvent::move(1.0F, 5.0F)}, {4, at(5.0F)}, {5, at(4.0F)}}, 7,
       {1, 2, 3, 4, 5, 4, 4}},
      {"the first motion after start-up, with no position yet, steps forward",
       {{2, click}, {3, at(0.0F)}}, 5, {1, 2, 3, 4, 4}},
      {"entering scrub mode alone keeps play running", {{1, key('-')}, {2, click}}, 5,
       {1, 23, 22, 21, 20}},
      {"a motion during forward play holds the frame, the next one steps",
       {{1, key('+')}, {2, click}, {3, at(1.0F)}, {4, at(2.0F)}}, 6, {1, 3, 4, 4, 5, 5}},
      {"leaving scrub mode resumes the saved play",
       {{1, key('+')}, {2, click}, {3, at(1.0F)}, {4, click}}, 7, {1, 3, 4, 4, 5, 6, 7}},
      {"a key typed in scrub mode is undone by leaving",
       {{1, key('+')}, {2, click}, {3, key('/')}, {4, click}}, 6, {1, 3, 4, 4, 5, 6}},
      {"a pending '+' saved on entering is applied again on leaving",
       {{2, key('+')}, {2, click}, {4, click}}, 6, {1, 2, 4, 5, 7, 8}},
      {"two clicks during reverse play leave it running",
       {{1, key('-')}, {2, click}, {4, click}}, 6, {1, 23, 22, 21, 20, 19}},
      {"several motions in one pump make one step",
       {{2, click}, {3, at(1.0F)}, {3, at(2.0F)}, {3, at(3.0F)}}, 5, {1, 2, 3, 4, 4}},
      {"the position survives leaving scrub mode",
       {{2, click}, {3, at(10.0F)}, {4, click}, {5, click}, {6, at(5.0F)}}, 8,
       {1, 2, 3, 4, 5, 6, 5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedViewer viewer;
    for (const auto& [pass, event] : c.events) {
      // Events given the same pass keep their listed order, which the pending '+' case needs: the
      // key has to come before the click that saves it.
      viewer.afterPass(pass, event);
    }
    viewer.runPasses(c.passes);
    EXPECT_EQ(viewer.framesShownByLoop(), c.expectedFrames);
  }
}

// Each event gets a pump of its own, so the loop runs a pass in reverse play, in scrub mode and
// after the motion before the second click leaves.
TEST(ScrubModeTest, ClickMotionClickRestoresThePlayStateButNotThePace) {
  ScriptedViewer viewer;
  viewer.afterPass(1, InputEvent::key('-'));
  viewer.afterPass(3, InputEvent::click());
  viewer.afterPass(4, InputEvent::move(2.0F, 7.0F));
  viewer.afterPass(5, InputEvent::click());
  viewer.runPasses(6);
  const ViewerState& s = viewer.state();
  EXPECT_TRUE(s.n.sameAs(1_i)) << s.n;
  EXPECT_TRUE(s.m.sameAs(1_i)) << s.m;
  EXPECT_TRUE(s.mm.sameAs(0_i)) << s.mm;
  // The motion's speed product would be 2 x 30 x 7 = 420; k ends at 10000 instead, and the sixth
  // pass counts 10001.
  EXPECT_TRUE(s.k.sameAs(10000_i)) << s.k;
  EXPECT_TRUE(s.nm.sameAs(0_i)) << s.nm;
  EXPECT_TRUE(s.yyy.sameAs(Variant::single(7.0F))) << s.yyy;
  EXPECT_EQ(viewer.runtime.countingPacer().counts().at(5), 10001);
}

TEST(ScrubModeTest, AClickWhileLoadingStartsInScrubModeAndLeavingItPauses) {
  ScriptedViewer viewer;
  // at() takes a pump number, not a pass, which is how an event can come before the first pass.
  viewer.at(5, InputEvent::click());
  viewer.afterPass(2, InputEvent::click());
  viewer.runPasses(5);
  EXPECT_EQ(viewer.framesShownByLoop(), (std::vector<int>{1, 2, 2, 2, 2}));
  EXPECT_TRUE(viewer.state().n.isEmpty());
  EXPECT_TRUE(viewer.state().m.isEmpty());
  EXPECT_TRUE(viewer.state().mm.isEmpty());
}

}  // namespace
}  // namespace viewer::testing
