/*
 * Drives a PlacementKeeper with scripted looks at a window and checks the step it asks for after
 * each. The keeper is built with the wanted client origin, then shown() gives it the place and
 * time of showing. From then on due() says whether a look is wanted at a given millisecond, and
 * step() judges what was seen. Times and positions are literals, so no window or clock takes part.
 */
#include "viewer/runtime/core/placement_keeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewer::runtime {
namespace {

constexpr ScreenPoint kWanted{3, 29};

// One look at the window: when, and what the manager had done by then.
struct Look {
  std::uint32_t at;  // ms since the window was first shown
  PlacementSeen seen;
};

TEST(PlacementKeeperTest, AsksForNoMoreThanTheManagerNeedsToPutTheClientAreaInPlace) {
  using enum PlacementStep;
  struct Case {
    std::string name;
    std::vector<Look> looks;
    std::vector<PlacementStep> expected;
  };
  const Case cases[] = {
      {"placed as asked", {{150, {{3, 29}, true, true}}}, {Done}},
      {"not yet framed: wait, then judge the framed window",
       {{150, {{3, 29}, false, false}}, {200, {{3, 29}, true, true}}},
       {Wait, Done}},
      {"no manager at all: judged after the wait", {{1000, {{3, 29}, false, false}}}, {Done}},
      {"a manager that honours moves",
       {{150, {{5, 47}, true, false}}, {300, {{3, 29}, true, false}}},
       {Move, Done}},
      {"a manager with a policy of its own, which it tells by its frame",
       {{150, {{3, 37}, true, true}}, {300, {{3, 37}, true, true}}, {450, {{3, 37}, true, true}}},
       {Move, MoveByMessage, Done}},
      {"a manager that yields to the move asked in a message",
       {{150, {{3, 41}, true, true}}, {300, {{3, 41}, true, true}}, {450, {{3, 29}, true, true}}},
       {Move, MoveByMessage, Done}},
      {"a frame put where the window was made, and moves ignored",
       {{150, {{9, 56}, true, false}}, {300, {{9, 56}, true, false}}},
       {Move, Recreate}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementKeeper keeper(kWanted);
    keeper.shown(kWanted, 0);
    std::vector<PlacementStep> steps;
    for (const Look& look : c.looks) {
      // A look that is not due ends the whole test, so the cases after it do not run.
      ASSERT_TRUE(keeper.due(look.at)) << "at " << look.at << " ms";
      steps.push_back(keeper.step(look.at, look.seen));
    }
    EXPECT_EQ(steps, c.expected);
    if (steps.back() == Done) {
      EXPECT_FALSE(keeper.due(5000)) << "still watching when done";
    }
  }
}

TEST(PlacementKeeperTest, RecreatesOnceOffsetByTheFramesOwnOffsetThenLeavesTheWindowAlone) {
  PlacementKeeper keeper(kWanted);
  keeper.shown(kWanted, 0);
  EXPECT_FALSE(keeper.due(100)) << "looked before the manager could have placed it";
  keeper.step(150, {{9, 56}, true, false});
  ASSERT_EQ(keeper.step(300, {{9, 56}, true, false}), PlacementStep::Recreate);
  // The frame pushed the client area by (9 - 3, 56 - 29) = (6, 27); taking that from the wanted
  // (3, 29) gives (-3, 2).
  EXPECT_EQ(keeper.recreateAt(), (ScreenPoint{-3, 2}));
  // Showing again restarts the timing: 400 is only 80 ms after 320, while 470 is 150 ms after it.
  keeper.shown(keeper.recreateAt(), 320);
  // Wherever the new window lands, nothing more is asked: a user may move it later.
  EXPECT_FALSE(keeper.due(400));
  EXPECT_EQ(keeper.step(470, {{4, 30}, true, false}), PlacementStep::Done);
  EXPECT_FALSE(keeper.due(5000));
}

TEST(PlacementKeeperTest, KeepsTimeAcrossTheMillisecondClocksWrap) {
  PlacementKeeper keeper(kWanted);
  // The clock wraps 16 ms after this showing, so 0xFFFFFFFF is 15 ms on and 200 is 216 ms on,
  // though numerically smaller.
  keeper.shown(kWanted, 0xFFFFFFF0U);
  EXPECT_FALSE(keeper.due(0xFFFFFFFFU));
  EXPECT_TRUE(keeper.due(200));
}

}  // namespace
}  // namespace viewer::runtime
