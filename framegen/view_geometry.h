#pragma once

#include "mechanism_model.h"
#include "stereo_camera.h"

namespace framegen {

// How the posed mechanism presents itself to the viewer in one frame, measured on the model
// rather than on pixels, so that what a frame shows can be checked without rendering it.
// Bearings are picture directions in degrees clockwise from straight up: 0 above, 90 to the
// right, -90 to the left, +-180 below. Facings are degrees between a direction and the
// plane square to the line of sight: +90 pointing at the viewer, 0 across the line of
// sight, -90 pointing away. Everything is seen from the left-hand picture's eye.
struct ViewGeometry {
  double crownBearing;       // where the crown's middle lies about the cams' middle
  double crownDepthBehindCams;  // how much farther from the eye than the cams' middle
  double crownFacing;        // the crown's flat face; negative when the rod side shows
  double shaftFacing;        // the shaft's stub end
  double stubBearing;        // where the stub's end lies about the cams' middle
  double stubReachPixels;    // how far from the cams' middle the stub's end lies
  double discLean;           // degrees the cam discs' tops lean away from the viewer
  double yokeFacing;         // the yoke's face (the plane of its bars and rollers), either side
  double yokeBearing;        // where the yoke's middle lies about the crown's middle
  double barSlope;           // the dark bar's picture direction, degrees above horizontal, 0..90
  double barBearing;         // where the bar's middle lies about the cams' middle
};

// Measures the mechanism as posed for a 1-based frame number.
ViewGeometry measureView(const MechanismModel& model, const StereoCamera& camera, int frameNumber);

}  // namespace framegen
