/*
 * Poses the model by turning query points backwards: frame 1 is unturned, frame 7 is at 90
 * degrees.
 */
#include "frame_scene.h"

#include <numbers>

namespace framegen {

Mat3 assemblyRotation(int frameNumber) {
  const double degrees = kDegreesPerFrame * static_cast<double>(frameNumber - 1);
  return rotationAboutX(degrees * std::numbers::pi / 180.0);
}

FrameScene::FrameScene(const MechanismModel& model, int frameNumber)
    : model_(model), worldToModel_(transpose(assemblyRotation(frameNumber))) {}

}  // namespace framegen
