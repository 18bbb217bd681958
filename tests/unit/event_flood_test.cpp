#include <gtest/gtest.h>

#include <vector>

#include "scripted_viewer.h"
#include "tests/support/input_flood.h"

namespace viewer::testing {
namespace {

// A flood of input within one pass is handled in that pass's pump, and only the last
// write to each variable reaches the next pass.
TEST(EventFloodTest, AHundredThousandMotionsAndTenThousandKeysInOnePump) {
  ScriptedViewer viewer;
  const int floodPump = pumpAfterPass(2);
  for (const InputEvent& event : testkit::inputFlood()) viewer.at(floodPump, event);
  // The last motion is at (999, 699) steps; the last command key is '*'.
  viewer.at(floodPump, InputEvent::move(1.0F, 2.0F));
  viewer.runPasses(4);
  EXPECT_EQ(viewer.runtime.pumps(), pumpAfterPass(4));
  EXPECT_TRUE(viewer.state().k.sameAs(Variant::single(60.0F))) << viewer.state().k;
  // '*' during start-up play: one step forward, then paused.
  EXPECT_EQ(viewer.framesShownByLoop(), (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(viewer.runtime.countingPacer().counts().at(2), 61);
}

}  // namespace
}  // namespace viewer::testing
