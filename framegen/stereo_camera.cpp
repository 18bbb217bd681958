#include "stereo_camera.h"

#include <numbers>

#include "mat3.h"

namespace framegen {

StereoCamera::StereoCamera(const CameraSettings& settings) : settings_(settings) {}

Vec3 StereoCamera::position(StereoView view) const {
  const double halfAngle = 0.5 * settings_.stereoAngleDegrees * std::numbers::pi / 180.0;
  // The left half is the right eye's picture, so its viewpoint swings toward +x.
  const double yaw = view == StereoView::LeftImage ? halfAngle : -halfAngle;
  return settings_.target + rotationAboutY(yaw) * Vec3{0.0, 0.0, settings_.distance};
}

Ray StereoCamera::primaryRay(StereoView view, double pixelX, double pixelY) const {
  const Vec3 eye = position(view);
  const Vec3 forward = normalize(settings_.target - eye);
  const Vec3 right = normalize(cross(forward, Vec3{0.0, 1.0, 0.0}));
  const Vec3 up = cross(right, forward);
  const double focal = settings_.pixelsPerUnit * settings_.distance;
  const double sx = (pixelX - settings_.imageCentreX) / focal;
  const double sy = (settings_.imageCentreY - pixelY) / focal;
  return {eye, normalize(forward + right * sx + up * sy)};
}

}  // namespace framegen
