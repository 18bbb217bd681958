#pragma once

#include <algorithm>
#include <cmath>

#include "vec3.h"

namespace framegen {

// Length of a 2D vector.
inline double planarLength(double a, double b) { return std::sqrt(a * a + b * b); }

// Distance for a shape described by its signed overshoot along two independent directions.
inline double combineOvershoot(double a, double b) {
  return planarLength(std::max(a, 0.0), std::max(b, 0.0)) + std::min(std::max(a, b), 0.0);
}

// Signed distance to an axis-aligned box centred at the origin, edges rounded by `rounding`.
inline double boxDistance(Vec3 p, Vec3 halfExtents, double rounding = 0.0) {
  const Vec3 q = abs(p) - halfExtents + Vec3{rounding, rounding, rounding};
  const double inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0);
  return length(max(q, 0.0)) + inside - rounding;
}

// Signed distance to a solid cylinder along +x centred at the origin, rim rounded by `rounding`.
inline double cylinderAlongXDistance(Vec3 p, double radius, double halfLength, double rounding = 0.0) {
  const double radial = planarLength(p.y, p.z);
  return combineOvershoot(radial - radius + rounding, std::fabs(p.x) - halfLength + rounding) - rounding;
}

// Signed distance to a solid cylinder along +y centred at the origin, rim rounded by `rounding`.
inline double cylinderAlongYDistance(Vec3 p, double radius, double halfLength, double rounding = 0.0) {
  const double radial = planarLength(p.x, p.z);
  return combineOvershoot(radial - radius + rounding, std::fabs(p.y) - halfLength + rounding) - rounding;
}

// Cross-section of a kidney cam: a disc of radius `thickness` swept along a circular arc.
struct KidneyProfile {
  double arcRadius = 1.0;     // radius of the arc the section is swept along
  double halfAngle = 1.1;     // half the arc's opening angle, radians, measured from +z
  double thickness = 0.7;     // radius of the swept disc (half the kidney's width)
};

// Kidney profile with its arc's end direction worked out once, for repeated queries.
class KidneySection {
 public:
  // Prepares the section for `profile`.
  explicit KidneySection(const KidneyProfile& profile);

  // Signed 2D distance in the (y, z) plane; the arc's centre is at the origin and its midpoint
  // at (0, arcRadius), so the concave side faces -z.
  double distance(double y, double z) const;

 private:
  KidneyProfile profile_;
  double endSin_;
  double endCos_;
};

// Turns a 2D profile distance into a slab of half thickness `halfWidth` along x, edges rounded.
inline double extrudeAlongX(double profileDistance, double x, double halfWidth, double rounding) {
  return combineOvershoot(profileDistance + rounding, std::fabs(x) - halfWidth + rounding) - rounding;
}

// Boolean union keeping the nearer surface.
inline double unite(double a, double b) { return a < b ? a : b; }

// Boolean difference: a with b removed.
inline double subtract(double a, double b) { return a > -b ? a : -b; }

}  // namespace framegen
