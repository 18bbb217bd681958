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

namespace {

// The eye's own axes: where it looks, and which ways are right and up in its picture.
struct EyeAxes {
  Vec3 forward;
  Vec3 right;
  Vec3 up;
};

EyeAxes eyeAxes(Vec3 eye, Vec3 target) {
  const Vec3 forward = normalize(target - eye);
  const Vec3 right = normalize(cross(forward, Vec3{0.0, 1.0, 0.0}));
  return {forward, right, cross(right, forward)};
}

}  // namespace

Ray StereoCamera::primaryRay(StereoView view, double pixelX, double pixelY) const {
  const Vec3 eye = position(view);
  const EyeAxes axes = eyeAxes(eye, settings_.target);
  const double focal = settings_.pixelsPerUnit * settings_.distance;
  const double sx = (pixelX - settings_.imageCentreX) / focal;
  const double sy = (settings_.imageCentreY - pixelY) / focal;
  return {eye, normalize(axes.forward + axes.right * sx + axes.up * sy)};
}

Vec3 StereoCamera::project(StereoView view, Vec3 worldPoint) const {
  const Vec3 eye = position(view);
  const EyeAxes axes = eyeAxes(eye, settings_.target);
  const Vec3 offset = worldPoint - eye;
  const double depth = dot(offset, axes.forward);
  const double focal = settings_.pixelsPerUnit * settings_.distance;
  return {settings_.imageCentreX + focal * dot(offset, axes.right) / depth,
          settings_.imageCentreY - focal * dot(offset, axes.up) / depth, depth};
}

}  // namespace framegen
