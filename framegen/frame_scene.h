#pragma once

#include "mat3.h"
#include "mechanism_model.h"

namespace framegen {

// Degrees the assembly turns between consecutive frames.
inline constexpr double kDegreesPerFrame = 15.0;
// Frames in one full turn.
inline constexpr int kFrameCount = 24;

// Rotation taking first-frame coordinates to frame `frameNumber` (1-based): a right-handed turn
// about the screen's x axis, so the lower end moves away from the viewer and up.
Mat3 assemblyRotation(int frameNumber);

// The mechanism posed for one frame, queried in world (camera) coordinates.
class FrameScene {
 public:
  // Poses `model` (which must outlive the scene) for a 1-based frame number.
  FrameScene(const MechanismModel& model, int frameNumber);

  // Nearest surface to a world point.
  SurfaceSample evaluate(Vec3 worldPoint) const { return model_.evaluate(worldToModel_ * worldPoint); }

  // Distance only, for marching and gradients.
  double operator()(Vec3 worldPoint) const { return evaluate(worldPoint).distance; }

  // Radius of a sphere about the origin enclosing every surface.
  double boundingRadius() const { return model_.boundingRadius(); }

 private:
  const MechanismModel& model_;
  Mat3 worldToModel_;
};

}  // namespace framegen
