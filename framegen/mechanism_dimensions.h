#pragma once

#include "sdf_primitives.h"
#include "vec3.h"

namespace framegen {

// Sizes and placement of the mechanism. Lengths are in model units (about 25 mm each).
// Part coordinates: x along the shaft, y along the piston axis (crown at +y), z completes a
// right-handed frame; the origin is on the piston axis level with the shaft.
struct MechanismDimensions {
  KidneyProfile camProfile{1.0, 1.134, 0.72};  // cam outline, arc centred below the shaft
  double camHalfWidth = 0.27;       // half thickness of each cam disc
  double camSpacing = 0.92;         // distance between the two cam discs' mid-planes
  double camEdgeRounding = 0.06;    // chamfer-like rounding of the cam edges
  double shaftRadius = 0.26;        // main shaft radius
  double shaftNearEnd = -1.75;      // x of the shaft's short end (inside its bearing side)
  double shaftStubEnd = 2.85;       // x of the shaft's stub end, which sticks out of the yoke
  double rollerRadius = 0.30;       // yoke roller radius
  double rollerHalfWidth = 0.22;    // half width of each roller
  double axleRadius = 0.09;         // radius of the pins the rollers turn on
  double blockHalfHeight = 0.20;    // half height of the yoke's cross blocks
  double blockHalfDepth = 0.36;     // half depth (along z) of the cross blocks
  double yokeHalfSpan = 1.42;       // x distance from the axis to the middle of a side bar
  double barHalfThickness = 0.09;   // half thickness of the side bars along x
  double barHalfDepth = 0.17;       // half depth of the side bars along z
  double rodRadius = 0.17;          // piston rod radius
  double rodTop = 5.4;              // y where the rod enters the piston
  double tailLength = 0.55;         // guide stub under the lower block
  double crownRadius = 1.6;         // piston radius
  double crownHalfHeight = 0.42;    // half height of the piston
  double grooveDepth = 0.09;        // depth of each ring groove
  double grooveHalfWidth = 0.035;   // half width of each ring groove
  // Pose in the first frame's view (x right, y up, z toward the viewer). The turn is about
  // the view's x axis, so each part's left-right lean stays as given here all the way round:
  // the crown leans a quarter of its reach to the left, so that it passes the cams at their
  // left where its face turns to and from the viewer, and stands above or below them between.
  // Its phase puts the crown edge-on at frames 12 and 24 and face-on between 17 and 18.
  Vec3 pistonDirection{-0.280, -0.920, -0.273};  // crown direction in the first frame's view
  // The stub leans left so that its end shows beside the cams; at right angles to the piston
  // it then keeps the cam discs close to edge-on all the way round.
  Vec3 shaftDirection{-0.850, 0.349, -0.395};    // stub direction in the first frame's view
  // The dark bar runs nearly parallel to the piston on the far side from the stub, so it
  // stands upright while the piston hangs or stands and lies across while the crown passes
  // face-on or square-on; its slight cant brings the lying-across moments to frames 5 and 18.
  Vec3 frameBarCentre{-3.6, 0.2, 0.0};          // dark bar centre, in part coordinates
  Vec3 frameBarDirection{0.0, 0.995, -0.105};   // dark bar's long axis, in part coordinates
  double frameBarHalfLength = 2.2;  // half length of the dark bar
  double frameBarHalfSide = 0.26;   // half side of its square section
};

}  // namespace framegen
