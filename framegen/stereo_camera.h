#pragma once

#include "vec3.h"

namespace framegen {

// Which half of the stereo frame a rendering fills (crossed-eye order).
enum class StereoView { LeftImage = 0, RightImage = 1 };

// Where the two viewpoints sit and how the picture is framed.
struct CameraSettings {
  // Far enough that the crown, five units out along the piston, is seen almost as squarely
  // above the cams as below them: nearer, it would turn edge-on later above than below.
  double distance = 60.0;            // viewpoint distance from the target point
  double stereoAngleDegrees = 4.0;   // angle between the two viewpoints, seen from the target
  double pixelsPerUnit = 51.0;       // image scale at the target's depth
  Vec3 target{-0.15, -0.45, 0.0};    // point the viewpoints look at (world coordinates)
  double imageCentreX = 250.0;       // column (within a half) where the target appears
  double imageCentreY = 372.0;       // row where the target appears
  int halfWidth = 512;               // width of one rendering
  int height = 768;                  // height of both renderings
};

// A ray with unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction;
};

// Pinhole cameras for the two halves; the right half is seen from further left, as crossed
// eyes need (the left eye looks at the right half).
class StereoCamera {
 public:
  // Places both viewpoints on a circle about the vertical axis through the target.
  explicit StereoCamera(const CameraSettings& settings);

  // Eye position for one half.
  Vec3 position(StereoView view) const;

  // Ray through a point of a half given in pixel coordinates (x right, y down, centres at +0.5).
  Ray primaryRay(StereoView view, double pixelX, double pixelY) const;

  // Pixel position (x, y) of a world point in one half, and its distance along the view
  // direction (z); the inverse of primaryRay for points in front of the eye.
  Vec3 project(StereoView view, Vec3 worldPoint) const;

  // The settings the camera was built from.
  const CameraSettings& settings() const { return settings_; }

 private:
  CameraSettings settings_;
};

}  // namespace framegen
