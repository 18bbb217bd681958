/*
 * Feeds runs of presses to a ClickTracker and compares the kind it gives each press with the
 * expected one. The cases pin both limits as inclusive, 500 ms and 4 pixels, and show that a
 * completed pair is never extended to a third press.
 */
#include "viewer/runtime/core/click_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewer::runtime {
namespace {

struct Press {
  std::uint32_t time;  // server time, ms
  int x;
  int y;
};

TEST(ClickTrackerTest, TellsDoubleClicksByPressTimeAndDistance) {
  using enum PressKind;
  struct Case {
    std::string name;
    std::vector<Press> presses;
    std::vector<PressKind> expected;
  };
  // The distance limit holds for each axis alone: (14, 6) is 4 away on both and still pairs,
  // though more than 5 in a straight line. In the wrapping case the unsigned 32-bit difference
  // 0x50 - 0xFFFFFF00 is 0x150, or 336 ms, so the presses pair.
  const Case cases[] = {
      {"two quick presses", {{1000, 10, 10}, {1200, 10, 10}}, {First, Second}},
      {"exactly the double-click time apart", {{1000, 10, 10}, {1500, 10, 10}}, {First, Second}},
      {"just over the double-click time", {{1000, 10, 10}, {1501, 10, 10}}, {First, First}},
      {"700 ms apart, however late they are read", {{1000, 10, 10}, {1700, 10, 10}},
       {First, First}},
      {"4 pixels away on each axis", {{1000, 10, 10}, {1100, 14, 6}}, {First, Second}},
      {"5 pixels away", {{1000, 10, 10}, {1100, 15, 10}}, {First, First}},
      {"a third quick press starts over", {{1000, 10, 10}, {1100, 10, 10}, {1200, 10, 10}},
       {First, Second, First}},
      {"a fourth completes the next pair",
       {{1000, 10, 10}, {1100, 10, 10}, {1200, 10, 10}, {1300, 10, 10}},
       {First, Second, First, Second}},
      {"a slow press re-arms for the next one", {{1000, 10, 10}, {2000, 10, 10}, {2100, 10, 10}},
       {First, First, Second}},
      {"the server clock wrapping around", {{0xFFFFFF00U, 10, 10}, {0x00000050U, 10, 10}},
       {First, Second}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tracker for each case, so no press left over from one can pair with the next.
    ClickTracker tracker;
    std::vector<PressKind> kinds;
    for (const Press& p : c.presses) kinds.push_back(tracker.press(p.time, p.x, p.y));
    EXPECT_EQ(kinds, c.expected);
  }
}

}  // namespace
}  // namespace viewer::runtime
