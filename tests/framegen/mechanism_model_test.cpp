// Contacts and clearances in the mechanism that are too small to judge in the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "mechanism_model.h"
#include "sample_generator.h"

namespace framegen::testing {
namespace {

// The contact point must lie on both surfaces at once; the probes 0.02 to either side then show
// that the solids touch from opposite sides rather than overlap. Multiplying by side keeps intoCam
// pointing toward the middle for the lower rollers too.
TEST(MechanismModel, EachRollerBearsOnItsCamEdge) {
  const MechanismDimensions dims;
  const MechanismModel model(dims);
  for (const double x : {-0.5 * dims.camSpacing, 0.5 * dims.camSpacing}) {
    for (const double side : {1.0, -1.0}) {
      SCOPED_TRACE("roller at x=" + std::to_string(x) + " side " + std::to_string(side));
      const Vec3 contact{x, side * model.camTop(), 0.0};
      EXPECT_NEAR(model.camsAndShaft(contact).distance, 0.0, 1e-9);
      EXPECT_NEAR(model.yoke(contact).distance, 0.0, 1e-9);
      // Just inside the cam there is no roller, and just inside the roller no cam.
      const Vec3 intoCam = contact - Vec3{0.0, side * 0.02, 0.0};
      const Vec3 intoRoller = contact + Vec3{0.0, side * 0.02, 0.0};
      EXPECT_LT(model.camsAndShaft(intoCam).distance, 0.0);
      EXPECT_GT(model.yoke(intoCam).distance, 0.0);
      EXPECT_LT(model.yoke(intoRoller).distance, 0.0);
      EXPECT_GT(model.camsAndShaft(intoRoller).distance, 0.0);
    }
  }
}

TEST(MechanismModel, ShaftRunsThroughBothCamsAndItsStubClearsTheYoke) {
  const MechanismDimensions dims;
  const MechanismModel model(dims);
  // Rise of the arc's middle above the chord through its ends; radius 1 and a half angle of 60
  // degrees would give 0.5.
  const double shaftZ = dims.camProfile.arcRadius * (1.0 - std::cos(dims.camProfile.halfAngle));
  const Vec3 stub{dims.shaftStubEnd - 0.05, 0.0, shaftZ};
  EXPECT_LT(model.camsAndShaft(stub).distance, 0.0);
  EXPECT_GT(model.yoke(stub).distance, 0.1);
  EXPECT_GT(dims.shaftStubEnd, dims.yokeHalfSpan + dims.barHalfThickness + 0.5);
  // The shaft never scrapes the yoke's side bars: samples about 0.05 apart, both ends
  // included (an integer counter, so that rounding cannot drop the last one).
  const double shaftLength = dims.shaftStubEnd - dims.shaftNearEnd;
  // Rounding to a whole count stretches the spacing slightly so that the last sample falls on the
  // shaft's end: a length of 1.02 gives 20 steps of 0.051.
  const int steps = static_cast<int>(std::lround(shaftLength / 0.05));
  for (int i = 0; i <= steps; ++i) {
    const double x = dims.shaftNearEnd + shaftLength * i / steps;
    SCOPED_TRACE("x=" + std::to_string(x));
    // These points lie on the shaft's surface, not its axis, so the clearance accounts for its
    // thickness.
    EXPECT_GT(model.yoke({x, 0.0, shaftZ + dims.shaftRadius}).distance, 0.0);
    EXPECT_GT(model.yoke({x, 0.0, shaftZ - dims.shaftRadius}).distance, 0.0);
  }
}

// Any shortcut in evaluate must not change its result. The fixed seed repeats the same points on
// each run, so a failure can be reproduced.
TEST(MechanismModel, BoundedEvaluationEqualsNearestOfAllParts) {
  const MechanismModel model{MechanismDimensions{}};
  SampleGenerator random(1234);
  for (int i = 0; i < 20000; ++i) {
    const double r = model.boundingRadius();
    // The cube around the bounding sphere also yields points outside the sphere, near its corners.
    // Braces evaluate the draws in order x, y, z.
    const Vec3 p{(random.nextUnit() * 2 - 1) * r, (random.nextUnit() * 2 - 1) * r, (random.nextUnit() * 2 - 1) * r};
    // evaluate takes view coordinates but the part functions take the model's own, and a
    // rotation's transpose is its inverse.
    const Vec3 local = transpose(model.partToView()) * p;
    const double exact = std::min({model.frameBar(local).distance, model.camsAndShaft(local).distance,
                                   model.yoke(local).distance, model.piston(local).distance});
    ASSERT_DOUBLE_EQ(model.evaluate(p).distance, exact) << "at " << p.x << ", " << p.y << ", " << p.z;
  }
}

TEST(MechanismModel, EverySurfaceLiesInsideTheBoundingSphere) {
  const MechanismModel model{MechanismDimensions{}};
  SampleGenerator random(99);
  for (int i = 0; i < 20000; ++i) {
    // Normalizing puts each sample exactly one bounding radius from the origin; the directions
    // need not be evenly spread.
    const Vec3 direction = normalize({random.nextUnit() - 0.5, random.nextUnit() - 0.5, random.nextUnit() - 0.5});
    EXPECT_GT(model.evaluate(direction * model.boundingRadius()).distance, 0.0);
  }
}

}  // namespace
}  // namespace framegen::testing
