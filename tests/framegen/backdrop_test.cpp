// The plate behind the mechanism: its grain belongs to the plate, and its light stays off the
// picture's edges.
#include <gtest/gtest.h>

#include <cmath>

#include "frame_renderer.h"
#include "stereo_camera.h"

namespace framegen::testing {
namespace {

Ray rayFrom(Vec3 eye, Vec3 target) { return {eye, normalize(target - eye)}; }

// Aims a ray from each eye at the same plate point. Grain fixed to the picture instead of the
// plate would give the two eyes different values there.
TEST(Backdrop, BothEyesSeeTheSameGrainAtAPlatePoint) {
  const RenderSettings settings;
  const StereoCamera camera(settings.camera);
  const BackdropSettings& plate = settings.backdrop;
  int differingCells = 0;
  for (int i = 0; i < 40; ++i) {
    // The 40 points run diagonally from (-1.0, -0.8) to (0.443, 0.019), all on the plane z =
    // depth.
    const Vec3 onPlate{-1.0 + 0.037 * i, -0.8 + 0.021 * i, plate.depth};
    const Vec3 left = backdropRadiance(plate, rayFrom(camera.position(StereoView::LeftImage), onPlate));
    const Vec3 right = backdropRadiance(plate, rayFrom(camera.position(StereoView::RightImage), onPlate));
    EXPECT_NEAR(left.x, right.x, 1e-9);
    EXPECT_NEAR(left.y, right.y, 1e-9);
    EXPECT_NEAR(left.z, right.z, 1e-9);
    EXPECT_GT(left.x, 0.0) << "the pool's middle is lit";
    const Vec3 nextCell{onPlate.x + plate.grainCell, onPlate.y, onPlate.z};
    const Vec3 beside = backdropRadiance(plate, rayFrom(camera.position(StereoView::LeftImage), nextCell));
    differingCells += std::fabs(beside.x - left.x) > 1e-4 ? 1 : 0;
  }
  // At least 31 of the 40 pairs must differ by more than 1e-4 in red, which leaves room for
  // neighbours that happen to be nearly alike.
  EXPECT_GT(differingCells, 30) << "neighbouring grain cells should mostly differ";
}

TEST(Backdrop, PoolIsDarkAtThePicturesEdgesAndAwayFromThePlate) {
  const RenderSettings settings;
  const StereoCamera camera(settings.camera);
  for (const StereoView view : {StereoView::LeftImage, StereoView::RightImage}) {
    for (int y = 0; y < settings.camera.height; y += 16) {
      // The centres of the first and last pixel columns of one eye's half, looked at on every 16th
      // row. The light must be exactly zero there, not merely faint.
      for (const double x : {0.5, settings.camera.halfWidth - 0.5}) {
        const Vec3 c = backdropRadiance(settings.backdrop, camera.primaryRay(view, x, y + 0.5));
        EXPECT_EQ(c.x + c.y + c.z, 0.0) << "column " << x << " row " << y;
      }
    }
  }
  // This direction has no z part, so the ray runs parallel to the plate and does not meet it.
  const Ray upward{{0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
  const Vec3 none = backdropRadiance(settings.backdrop, upward);
  EXPECT_EQ(none.x + none.y + none.z, 0.0);
}

}  // namespace
}  // namespace framegen::testing
