#pragma once

#include "mat3.h"
#include "material.h"
#include "mechanism_dimensions.h"

namespace framegen {

// Distance from a point to the nearest surface, and which part's finish that surface has.
struct SurfaceSample {
  double distance;
  Material material;
};

// The cam mechanism as one signed distance field, in the coordinates of the first frame's view.
class MechanismModel {
 public:
  // Builds the model; the piston and shaft directions are made exactly perpendicular.
  explicit MechanismModel(const MechanismDimensions& dimensions);

  // Nearest surface to a point given in first-frame view coordinates.
  SurfaceSample evaluate(Vec3 point) const;

  // Radius of a sphere about the origin that encloses the whole mechanism.
  double boundingRadius() const { return boundingRadius_; }

  // Maps part coordinates (x shaft, y piston) into first-frame view coordinates.
  const Mat3& partToView() const { return partToView_; }

  // The sizes the model was built from.
  const MechanismDimensions& dimensions() const { return dims_; }

  // Where the shaft's axis lies: the cams' middle, in part coordinates.
  Vec3 shaftCentre() const { return {0.0, 0.0, shaftZ_}; }

  // Height of the yoke's cross blocks' middles above and below the shaft's level.
  double blockHeight() const { return blockY_; }

  // Height of the cams' highest point above the shaft's level, where the upper rollers bear.
  double camTop() const;

  // Field of the dark square bar alone, in part coordinates.
  SurfaceSample frameBar(Vec3 local) const;

  // Field of the cams and shaft alone, in part coordinates.
  SurfaceSample camsAndShaft(Vec3 local) const;

  // Field of the yoke with its rollers, in part coordinates.
  SurfaceSample yoke(Vec3 local) const;

  // Field of the piston and its rod, in part coordinates.
  SurfaceSample piston(Vec3 local) const;

 private:
  MechanismDimensions dims_;
  Mat3 partToView_;
  Mat3 viewToPart_;
  Mat3 partToBar_;
  KidneySection camSection_;
  double shaftZ_;
  // The three below are worked out in the constructor's body, from camTop().
  double rollerY_ = 0.0;
  double blockY_ = 0.0;
  double boundingRadius_ = 0.0;
};

}  // namespace framegen
