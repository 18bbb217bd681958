// Direction and period of the assembly's turn, which the pictures alone make easy to get wrong.
#include <gtest/gtest.h>

#include "frame_scene.h"
#include "mechanism_dimensions.h"

namespace framegen::testing {
namespace {

// The y checks alone would pass for a turn in either sense, so the signs of z fix the direction: a
// 15 degree step takes straight up to about (0, 0.966, 0.259).
TEST(AssemblyRotation, LowerEndMovesAwayAndUpperEndTowardViewer) {
  const Mat3 step = assemblyRotation(2);
  const Vec3 lower = step * Vec3{0.0, -1.0, 0.0};
  EXPECT_LT(lower.z, 0.0) << "lower end must move away from the viewer (-z)";
  EXPECT_GT(lower.y, -1.0) << "lower end must move up";
  const Vec3 upper = step * Vec3{0.0, 1.0, 0.0};
  EXPECT_GT(upper.z, 0.0) << "upper end must come toward the viewer (+z)";
  EXPECT_LT(upper.y, 1.0) << "upper end must move down";
  const Vec3 sideways = step * Vec3{1.0, 0.0, 0.0};
  EXPECT_DOUBLE_EQ(sideways.x, 1.0) << "the turn is about the screen's left-right axis";
}

// Frame n stands at (n - 1) * 15 degrees, so frame 7 has turned 6 * 15 = 90. Frame 25 is one past
// the end of the loop and must land on frame 1's pose, or the jump from 24 back to 1 would be
// uneven.
TEST(AssemblyRotation, FifteenDegreesPerFrameClosingTheLoop) {
  const struct {
    int frame;
    double expectedDegrees;
  } cases[] = {{1, 0.0}, {2, 15.0}, {7, 90.0}, {13, 180.0}, {24, 345.0}, {25, 360.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    const Vec3 turned = assemblyRotation(c.frame) * Vec3{0.0, 1.0, 0.0};
    const double radians = c.expectedDegrees * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(turned.y, std::cos(radians), 1e-12);
    EXPECT_NEAR(turned.z, std::sin(radians), 1e-12);
  }
}

TEST(AssemblyRotation, PistonBelowInFirstFrameAndAboveHalfATurnLater) {
  const MechanismDimensions dims;
  const MechanismModel model(dims);
  const Vec3 crownDirection = model.partToView() * Vec3{0.0, 1.0, 0.0};
  EXPECT_LT((assemblyRotation(1) * crownDirection).y, -0.5);
  // Frame 12 stands at 165 degrees, while frame 24 at 345 is one step short of the start, so the
  // crown is low again.
  EXPECT_GT((assemblyRotation(12) * crownDirection).y, 0.5);
  EXPECT_LT((assemblyRotation(24) * crownDirection).y, -0.5);
  const Vec3 crownInFrame18 = assemblyRotation(18) * crownDirection;
  EXPECT_GT(crownInFrame18.z, 0.5) << "crown faces the viewer around frame 18";
  // A turn about the x axis leaves x unchanged, so this sign comes from partToView.
  EXPECT_LT(crownInFrame18.x, 0.0) << "and sits on the left";
}

}  // namespace
}  // namespace framegen::testing
