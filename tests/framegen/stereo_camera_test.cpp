// The stereo pair is for crossed eyes: the right-hand picture must come from further left.
#include <gtest/gtest.h>

#include <cmath>

#include "stereo_camera.h"

namespace framegen::testing {
namespace {

// Both eyes are reduced to unit vectors from the target, so the arccosine of their dot product is
// the angle they make there. That pins stereoAngleDegrees as the full angle between the eyes, not
// half of it to each side.
TEST(StereoCamera, RightImageIsSeenFromFurtherLeft) {
  const CameraSettings settings;
  const StereoCamera camera(settings);
  const Vec3 leftImageEye = camera.position(StereoView::LeftImage);
  const Vec3 rightImageEye = camera.position(StereoView::RightImage);
  EXPECT_LT(rightImageEye.x, leftImageEye.x);
  EXPECT_DOUBLE_EQ(rightImageEye.y, leftImageEye.y);
  const Vec3 a = normalize(leftImageEye - settings.target);
  const Vec3 b = normalize(rightImageEye - settings.target);
  const double separationDegrees = std::acos(dot(a, b)) * 180.0 / 3.14159265358979323846;
  EXPECT_NEAR(separationDegrees, settings.stereoAngleDegrees, 1e-9);
  // The default angle itself is bounded too, since the comparison above would also hold for a pair
  // with no depth or one too wide to fuse.
  EXPECT_GT(settings.stereoAngleDegrees, 1.0);
  EXPECT_LT(settings.stereoAngleDegrees, 8.0);
}

TEST(StereoCamera, RaysPassThroughTargetAndFanOutWithPixels) {
  const CameraSettings settings;
  const StereoCamera camera(settings);
  for (const StereoView view : {StereoView::LeftImage, StereoView::RightImage}) {
    SCOPED_TRACE(static_cast<int>(view));
    const Ray centre = camera.primaryRay(view, settings.imageCentreX, settings.imageCentreY);
    const Vec3 toTarget = normalize(settings.target - centre.origin);
    // A dot product of 1 between unit vectors means the same direction, so the centre pixel looks
    // straight at the target.
    EXPECT_NEAR(dot(centre.direction, toTarget), 1.0, 1e-12);
    // A pixel further right and lower must look further right (+x) and lower (-y) in the world.
    const Ray offset = camera.primaryRay(view, settings.imageCentreX + 100.0, settings.imageCentreY + 100.0);
    const Vec3 atTargetDepth = offset.origin + offset.direction * settings.distance;
    const Vec3 centreAtDepth = centre.origin + centre.direction * settings.distance;
    EXPECT_GT(atTargetDepth.x, centreAtDepth.x + 1.0);
    EXPECT_LT(atTargetDepth.y, centreAtDepth.y - 1.0);
    // Moving 100 pixels on both axes is a diagonal of about 141.4 pixels, which pixelsPerUnit
    // turns into world units.
    EXPECT_NEAR(length(atTargetDepth - centreAtDepth), std::sqrt(2.0) * 100.0 / settings.pixelsPerUnit, 0.1);
  }
}

}  // namespace
}  // namespace framegen::testing
