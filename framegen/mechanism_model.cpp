#include "mechanism_model.h"

#include <cmath>
#include <numbers>

namespace framegen {
namespace {

// Keeps whichever surface is nearer, with its finish.
SurfaceSample nearer(SurfaceSample a, SurfaceSample b) { return b.distance < a.distance ? b : a; }

Mat3 buildPartToView(const MechanismDimensions& d) {
  const Vec3 pistonAxis = normalize(d.pistonDirection);
  const Vec3 shaftRaw = d.shaftDirection - pistonAxis * dot(d.shaftDirection, pistonAxis);
  const Vec3 shaftAxis = normalize(shaftRaw);
  return fromColumns(shaftAxis, pistonAxis, cross(shaftAxis, pistonAxis));
}

// Takes part coordinates to the bar's own, in which its long axis is y.
Mat3 buildPartToBar(const MechanismDimensions& d) {
  const Vec3 along = normalize(d.frameBarDirection);
  const Vec3 across = normalize(cross(along, Vec3{0.0, 0.0, 1.0}));
  return transpose(fromColumns(across, along, cross(across, along)));
}

// Ring grooves cut into the piston's side, near its crown.
double grooveCut(Vec3 p, const MechanismDimensions& d, double crownTopY) {
  const double radial = std::sqrt(p.x * p.x + p.z * p.z);
  double nearest = 1e9;
  for (int ring = 0; ring < 3; ++ring) {
    const double grooveY = crownTopY - 0.16 - 0.15 * ring;
    const double across = std::fabs(p.y - grooveY) - d.grooveHalfWidth;
    const double inward = d.crownRadius - d.grooveDepth - radial;
    nearest = unite(nearest, std::max(across, inward));
  }
  return nearest;
}

// Thread cut into the shaft between `fromX` and `toX`, as rings of one pitch. The shaft lies
// nearly across the line of sight in every frame, so its thread shows about equally in all.
double threadCut(Vec3 onShaft, double shaftRadius, double fromX, double toX) {
  const double pitch = 0.07;
  const double phase = onShaft.x - fromX - pitch * std::floor((onShaft.x - fromX) / pitch);
  const double across = std::fabs(phase - 0.5 * pitch) - 0.2 * pitch;
  const double inward = shaftRadius - 0.03 - planarLength(onShaft.y, onShaft.z);
  const double span = std::fabs(onShaft.x - 0.5 * (fromX + toX)) - 0.5 * (toX - fromX);
  return std::max({across, inward, span});
}

// Turned rings in the crown's face, as left by facing it on a lathe; they give the views
// along the piston some of the detail that the side views get from the yoke and cams.
double faceRingCut(Vec3 p, double crownTopY, double crownRadius) {
  const double radial = std::sqrt(p.x * p.x + p.z * p.z);
  const int rings = static_cast<int>((crownRadius - 0.4) / 0.14) + 1;
  double nearest = 1e9;
  for (int ring = 0; ring < rings; ++ring) {
    const double ringRadius = 0.2 + 0.14 * ring;
    const double across = std::fabs(radial - ringRadius) - 0.018;
    const double down = crownTopY - 0.08 - p.y;
    nearest = unite(nearest, std::max(across, down));
  }
  return nearest;
}

}  // namespace

MechanismModel::MechanismModel(const MechanismDimensions& dimensions)
    : dims_(dimensions),
      partToView_(buildPartToView(dimensions)),
      viewToPart_(transpose(partToView_)),
      partToBar_(buildPartToBar(dimensions)),
      camSection_(dimensions.camProfile),
      shaftZ_(dimensions.camProfile.arcRadius * (1.0 - std::cos(dimensions.camProfile.halfAngle))) {
  rollerY_ = camTop() + dims_.rollerRadius;
  blockY_ = rollerY_ + dims_.rollerRadius + 0.05 + dims_.blockHalfHeight;
  const double crownTop = dims_.rodTop + 2.0 * dims_.crownHalfHeight;
  const double pistonReach = std::hypot(crownTop, dims_.crownRadius);
  const double barReach = length(dims_.frameBarCentre) + dims_.frameBarHalfLength + dims_.frameBarHalfSide;
  boundingRadius_ = std::fmax(pistonReach, barReach) + 0.05;
}

double MechanismModel::camTop() const {
  const KidneyProfile& k = dims_.camProfile;
  return k.arcRadius * std::sin(k.halfAngle) + k.thickness;
}

SurfaceSample MechanismModel::camsAndShaft(Vec3 local) const {
  // Cam profile is centred on its arc; the shaft runs through the arc's midpoint.
  const double profile = camSection_.distance(local.y, local.z - (shaftZ_ - dims_.camProfile.arcRadius));
  const double camOffset = 0.5 * dims_.camSpacing;
  double cams = extrudeAlongX(profile, local.x - camOffset, dims_.camHalfWidth, dims_.camEdgeRounding);
  cams = unite(cams, extrudeAlongX(profile, local.x + camOffset, dims_.camHalfWidth, dims_.camEdgeRounding));

  const Vec3 onShaft{local.x, local.y, local.z - shaftZ_};
  const double shaftHalf = 0.5 * (dims_.shaftStubEnd - dims_.shaftNearEnd);
  const double shaftMid = 0.5 * (dims_.shaftStubEnd + dims_.shaftNearEnd);
  double shaft = cylinderAlongXDistance(onShaft - Vec3{shaftMid, 0, 0}, dims_.shaftRadius, shaftHalf, 0.04);
  // A keyway on the stub so the shaft's free end reads as a drive end.
  const Vec3 keyway = onShaft - Vec3{dims_.shaftStubEnd - 0.3, dims_.shaftRadius, 0.0};
  shaft = subtract(shaft, boxDistance(keyway, {0.34, 0.07, 0.06}));
  shaft = subtract(shaft, threadCut(onShaft, dims_.shaftRadius, dims_.yokeHalfSpan + 0.45, dims_.shaftStubEnd - 0.7));
  shaft = subtract(shaft, threadCut(onShaft, dims_.shaftRadius, dims_.shaftNearEnd + 0.1, -dims_.yokeHalfSpan - 0.15));
  const double spacer = cylinderAlongXDistance(onShaft, dims_.shaftRadius + 0.1, camOffset, 0.02);
  const double collar = cylinderAlongXDistance(onShaft - Vec3{dims_.yokeHalfSpan + 0.3, 0, 0},
                                               dims_.shaftRadius + 0.14, 0.09, 0.03);
  const double steel = unite(unite(shaft, spacer), collar);
  return nearer({cams, Material::Olive}, {steel, Material::Steel});
}

SurfaceSample MechanismModel::yoke(Vec3 local) const {
  const Vec3 folded{local.x, std::fabs(local.y), local.z};
  const double outerX = dims_.yokeHalfSpan + dims_.barHalfThickness;
  double gold = boxDistance(folded - Vec3{0, blockY_, 0}, {outerX, dims_.blockHalfHeight, dims_.blockHalfDepth}, 0.04);
  gold = unite(gold, boxDistance(Vec3{std::fabs(local.x) - dims_.yokeHalfSpan, local.y, local.z},
                                 {dims_.barHalfThickness, blockY_, dims_.barHalfDepth}, 0.025));
  // Cheeks hanging from each block carry the roller pins.
  const double lugHalfHeight = 0.5 * (blockY_ - rollerY_);
  const Vec3 lugCentre{0, rollerY_ + lugHalfHeight - 0.02, 0};
  const double outerLugX = 0.5 * dims_.camSpacing + dims_.rollerHalfWidth + 0.1;
  const Vec3 lugPoint = folded - lugCentre;
  gold = unite(gold, boxDistance({std::fabs(lugPoint.x) - outerLugX, lugPoint.y, lugPoint.z},
                                 {0.06, lugHalfHeight + 0.02, 0.2}, 0.03));
  gold = unite(gold, boxDistance(lugPoint, {0.06, lugHalfHeight + 0.02, 0.2}, 0.03));
  // Cap screws in each block's outer face, which faces along the rod and is all that shows
  // of the yoke when it is seen end-on.
  const double outerFaceY = blockY_ + dims_.blockHalfHeight;
  for (const double screwX : {-0.95, -0.6, 0.6, 0.95}) {
    for (const double screwZ : {-0.22, 0.0, 0.22}) {
      gold = unite(gold, cylinderAlongYDistance(folded - Vec3{screwX, outerFaceY + 0.03, screwZ}, 0.075, 0.04, 0.015));
    }
  }
  // Guide stub under the lower block, continuing the rod's line.
  const double tailCentreY = -(blockY_ + dims_.blockHalfHeight + 0.5 * dims_.tailLength);
  gold = unite(gold, cylinderAlongYDistance(local - Vec3{0, tailCentreY, 0}, dims_.rodRadius * 0.85,
                                            0.5 * dims_.tailLength, 0.05));

  const Vec3 atRollers = folded - Vec3{0, rollerY_, 0};
  const Vec3 rollerPoint{std::fabs(atRollers.x) - 0.5 * dims_.camSpacing, atRollers.y, atRollers.z};
  double steel = cylinderAlongXDistance(rollerPoint, dims_.rollerRadius, dims_.rollerHalfWidth, 0.05);
  steel = unite(steel, cylinderAlongXDistance(atRollers, dims_.axleRadius, outerLugX + 0.1, 0.02));
  return nearer({gold, Material::Gold}, {steel, Material::Steel});
}

SurfaceSample MechanismModel::piston(Vec3 local) const {
  const double rodBottom = blockY_ + dims_.blockHalfHeight - 0.05;
  const double rodHalf = 0.5 * (dims_.rodTop - rodBottom) + 0.05;
  double gold = cylinderAlongYDistance(local - Vec3{0, 0.5 * (dims_.rodTop + rodBottom), 0}, dims_.rodRadius, rodHalf);
  // Shoulder where the rod meets the yoke.
  gold = unite(gold, cylinderAlongYDistance(local - Vec3{0, rodBottom + 0.12, 0}, dims_.rodRadius + 0.1, 0.12, 0.04));
  const double crownCentreY = dims_.rodTop + dims_.crownHalfHeight;
  double crown = cylinderAlongYDistance(local - Vec3{0, crownCentreY, 0}, dims_.crownRadius, dims_.crownHalfHeight, 0.05);
  const double crownTopY = crownCentreY + dims_.crownHalfHeight;
  crown = subtract(crown, grooveCut(local, dims_, crownTopY));
  // Hollow skirt underneath, as a cast piston has, leaving a boss where the rod is fixed.
  const double skirtWall = 0.12;
  const double cavity = cylinderAlongYDistance(local - Vec3{0, dims_.rodTop, 0}, dims_.crownRadius - skirtWall,
                                               dims_.crownHalfHeight, 0.04);
  crown = subtract(crown, cavity);
  // Ribs under the crown, from the boss out to the skirt, as a cast piston is stiffened.
  const double ribTop = dims_.rodTop + dims_.crownHalfHeight;
  for (int rib = 0; rib < 4; ++rib) {
    const double turn = 0.25 * std::numbers::pi * rib;
    const Vec3 turned{local.x * std::cos(turn) + local.z * std::sin(turn), local.y - 0.5 * (ribTop + dims_.rodTop),
                      -local.x * std::sin(turn) + local.z * std::cos(turn)};
    crown = unite(crown, boxDistance(turned, {dims_.crownRadius - 0.1, 0.5 * (ribTop - dims_.rodTop), 0.05}, 0.01));
  }
  crown = unite(crown, cylinderAlongYDistance(local - Vec3{0, dims_.rodTop + 0.3, 0}, dims_.rodRadius + 0.16, 0.3, 0.04));
  // Shallow dish in the otherwise flat crown face.
  crown = subtract(crown, cylinderAlongYDistance(local - Vec3{0, crownTopY, 0}, 0.62 * dims_.crownRadius, 0.05, 0.02));
  crown = subtract(crown, faceRingCut(local, crownTopY, dims_.crownRadius));
  return {unite(gold, crown), Material::Gold};
}

SurfaceSample MechanismModel::frameBar(Vec3 local) const {
  const Vec3 halfExtents{dims_.frameBarHalfSide, dims_.frameBarHalfLength, dims_.frameBarHalfSide};
  return {boxDistance(partToBar_ * (local - dims_.frameBarCentre), halfExtents, 0.03), Material::DarkGrey};
}

SurfaceSample MechanismModel::evaluate(Vec3 point) const {
  const Vec3 local = viewToPart_ * point;
  SurfaceSample best = frameBar(local);
  // Each group is skipped while its enclosing box is farther than the best surface so far.
  const double camBound = boxDistance(local - Vec3{0.55, 0, 0.3}, {2.4, 1.75, 1.1});
  if (camBound < best.distance) best = nearer(best, camsAndShaft(local));
  const double yokeBound = boxDistance(local, {1.6, blockY_ + 0.8, 0.5});
  if (yokeBound < best.distance) best = nearer(best, yoke(local));
  const double pistonTop = dims_.rodTop + 2.0 * dims_.crownHalfHeight;
  const double pistonBound = boxDistance(local - Vec3{0, 0.5 * (pistonTop + blockY_), 0},
                                         {dims_.crownRadius + 0.05, 0.5 * (pistonTop - blockY_) + 0.3, dims_.crownRadius + 0.05});
  if (pistonBound < best.distance) best = nearer(best, piston(local));
  return best;
}

}  // namespace framegen
