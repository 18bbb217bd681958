#include "view_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame_scene.h"

namespace framegen {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Places part-coordinate points and directions in the world and in the picture.
class PosedParts {
 public:
  PosedParts(const MechanismModel& model, const StereoCamera& camera, int frameNumber)
      : camera_(camera), partToWorld_(assemblyRotation(frameNumber) * model.partToView()) {}

  // Rotations map points and directions alike; two names keep the callers readable.
  Vec3 point(Vec3 part) const { return partToWorld_ * part; }
  Vec3 direction(Vec3 part) const { return partToWorld_ * part; }
  Vec3 pixel(Vec3 part) const { return camera_.project(StereoView::LeftImage, point(part)); }

  // Picture bearing of `to` about `from`, both in part coordinates.
  double bearing(Vec3 from, Vec3 to) const {
    const Vec3 a = pixel(from);
    const Vec3 b = pixel(to);
    return std::atan2(b.x - a.x, a.y - b.y) * kDegrees;
  }

  // Unit world direction from a part point to the eye: the line of sight to that point.
  Vec3 toEye(Vec3 at) const { return normalize(camera_.position(StereoView::LeftImage) - point(at)); }

  // Facing of a part direction at a part point, against the line of sight to that point.
  double facing(Vec3 partDirection, Vec3 at) const {
    return std::asin(std::clamp(dot(direction(partDirection), toEye(at)), -1.0, 1.0)) * kDegrees;
  }

 private:
  const StereoCamera& camera_;
  Mat3 partToWorld_;
};

// Lean of the plane square to `normal` (world), against the line of sight `toEye`.
double planeLeanAway(Vec3 normal, Vec3 toEye) {
  const Vec3 up{0.0, 1.0, 0.0};
  const Vec3 upInPlane = normalize(up - normal * dot(up, normal));
  return -std::asin(std::clamp(dot(upInPlane, toEye), -1.0, 1.0)) * kDegrees;
}

}  // namespace

ViewGeometry measureView(const MechanismModel& model, const StereoCamera& camera, int frameNumber) {
  const MechanismDimensions& d = model.dimensions();
  const PosedParts posed(model, camera, frameNumber);
  const Vec3 cams = model.shaftCentre();
  const Vec3 yokeMiddle{0.0, 0.0, 0.0};
  const Vec3 crown{0.0, d.rodTop + d.crownHalfHeight, 0.0};
  const Vec3 crownFace{0.0, d.rodTop + 2.0 * d.crownHalfHeight, 0.0};
  const Vec3 stubEnd = cams + Vec3{d.shaftStubEnd, 0.0, 0.0};
  const Vec3 barHalf = normalize(d.frameBarDirection) * d.frameBarHalfLength;
  const Vec3 barTop = d.frameBarCentre + barHalf;
  const Vec3 barBottom = d.frameBarCentre - barHalf;
  const Vec3 pistonAxis{0.0, 1.0, 0.0};
  const Vec3 shaftAxis{1.0, 0.0, 0.0};
  const Vec3 yokeNormal{0.0, 0.0, 1.0};

  ViewGeometry v{};
  v.crownBearing = posed.bearing(cams, crown);
  v.crownDepthBehindCams = posed.pixel(crown).z - posed.pixel(cams).z;
  v.crownFacing = posed.facing(pistonAxis, crownFace);
  v.shaftFacing = posed.facing(shaftAxis, stubEnd);
  v.stubBearing = posed.bearing(cams, stubEnd);
  const Vec3 stubPixel = posed.pixel(stubEnd);
  const Vec3 camsPixel = posed.pixel(cams);
  v.stubReachPixels = std::hypot(stubPixel.x - camsPixel.x, stubPixel.y - camsPixel.y);
  v.discLean = planeLeanAway(posed.direction(shaftAxis), posed.toEye(cams));
  v.yokeFacing = std::fabs(posed.facing(yokeNormal, yokeMiddle));
  v.yokeBearing = posed.bearing(crown, yokeMiddle);
  const Vec3 top = posed.pixel(barTop);
  const Vec3 bottom = posed.pixel(barBottom);
  v.barSlope = std::atan2(std::fabs(top.y - bottom.y), std::fabs(top.x - bottom.x)) * kDegrees;
  v.barBearing = posed.bearing(cams, d.frameBarCentre);
  return v;
}

}  // namespace framegen
