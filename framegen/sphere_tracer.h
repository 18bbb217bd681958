#pragma once

#include "vec3.h"

namespace framegen {

// Limits for marching a ray through a distance field.
struct TraceLimits {
  double maxDistance = 100.0;  // give up beyond this ray length
  double hitEpsilon = 1e-4;    // a field value below this counts as a surface hit
  int maxSteps = 160;          // give up after this many steps (grazing rays)
};

// Outcome of marching one ray.
struct TraceHit {
  bool hit = false;     // whether a surface was reached
  double t = 0.0;       // ray length to the hit
  Vec3 point{};         // hit position
};

// Marches origin + t*direction (direction unit length) through `field` until it meets a surface.
template <class Field>
TraceHit traceRay(const Field& field, Vec3 origin, Vec3 direction, const TraceLimits& limits,
                  double startT = 0.0) {
  double t = startT;
  for (int step = 0; step < limits.maxSteps && t < limits.maxDistance; ++step) {
    const Vec3 p = origin + direction * t;
    const double d = field(p);
    if (d < limits.hitEpsilon * (1.0 + t)) return {true, t, p};
    t += d;
  }
  return {};
}

// Outward surface normal at p from the field's gradient, sampled on a tetrahedron (4 queries).
template <class Field>
Vec3 estimateNormal(const Field& field, Vec3 p, double h = 1e-4) {
  const Vec3 a{1, -1, -1};
  const Vec3 b{-1, -1, 1};
  const Vec3 c{-1, 1, -1};
  const Vec3 d{1, 1, 1};
  const Vec3 g = a * field(p + a * h) + b * field(p + b * h) + c * field(p + c * h) + d * field(p + d * h);
  return normalize(g);
}

}  // namespace framegen
