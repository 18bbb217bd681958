// Ray hits and normals for each solid the mechanism is built from.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "sdf_primitives.h"
#include "sphere_tracer.h"

namespace framegen::testing {
namespace {

using Field = std::function<double(Vec3)>;

// For a case with hits false, expectedT and expectedNormal are not compared.
struct RayCase {
  std::string name;
  Field field;
  Vec3 origin;
  Vec3 direction;
  bool hits;
  double expectedT;
  Vec3 expectedNormal;
};

// The section is captured by value because the returned field outlives this function. In the y-z
// plane the band follows an arc of radius 1 around the origin, 0.3 to either side, so along +z it
// spans 0.7 to 1.3: a ray from z = 5 travels 3.7 and one from z = -5 travels 5.7.
Field kidneySlab() {
  const KidneySection section(KidneyProfile{1.0, std::numbers::pi / 3.0, 0.3});
  return [section](Vec3 p) { return extrudeAlongX(section.distance(p.y, p.z), p.x, 0.25, 0.0); };
}

std::vector<RayCase> rayCases() {
  const Field box = [](Vec3 p) { return boxDistance(p, {1.0, 2.0, 3.0}); };
  const Field roundedCube = [](Vec3 p) { return boxDistance(p, {1.0, 1.0, 1.0}, 0.2); };
  const Field rod = [](Vec3 p) { return cylinderAlongXDistance(p, 0.5, 2.0); };
  const Field post = [](Vec3 p) { return cylinderAlongYDistance(p, 0.5, 2.0); };
  // The rounded corner is a sphere of radius 0.2 centred at 0.8 on each axis, as rounding stays
  // within the cube's size. From (5, 5, 5) the ray covers 5 * r3 less 0.8 * r3 + 0.2, about 8.660
  // - 1.586 = 7.075.
  const double r3 = std::sqrt(3.0);
  const Vec3 diagonal = normalize({1.0, 1.0, 1.0});
  return {
      {"box side", box, {5, 0, 0}, {-1, 0, 0}, true, 4.0, {1, 0, 0}},
      {"box top", box, {0.5, 10, 0.5}, {0, -1, 0}, true, 8.0, {0, 1, 0}},
      {"box back", box, {0, 0, -10}, {0, 0, 1}, true, 7.0, {0, 0, -1}},
      {"box passes beside", box, {1.2, 10, 0}, {0, -1, 0}, false, 0.0, {}},
      {"rounded corner", roundedCube, diagonal * 5.0 * r3, -diagonal, true, 5.0 * r3 - (0.8 * r3 + 0.2), diagonal},
      {"x cylinder mantle", rod, {0, 3, 0}, {0, -1, 0}, true, 2.5, {0, 1, 0}},
      {"x cylinder end", rod, {5, 0.1, 0}, {-1, 0, 0}, true, 3.0, {1, 0, 0}},
      {"x cylinder missed", rod, {2.3, 3, 0}, {0, -1, 0}, false, 0.0, {}},
      {"y cylinder end", post, {0, 5, 0}, {0, -1, 0}, true, 3.0, {0, 1, 0}},
      {"y cylinder mantle", post, {0, 0, 4}, {0, 0, -1}, true, 3.5, {0, 0, 1}},
      {"kidney convex side", kidneySlab(), {0, 0, 5}, {0, 0, -1}, true, 3.7, {0, 0, 1}},
      {"kidney concave side", kidneySlab(), {0, 0, -5}, {0, 0, 1}, true, 5.7, {0, 0, -1}},
      {"kidney face", kidneySlab(), {5, 0, 1}, {-1, 0, 0}, true, 4.75, {1, 0, 0}},
      {"kidney end", kidneySlab(), {0, 5, 0.5}, {0, -1, 0}, true, 5.0 - (std::sqrt(0.75) + 0.3), {0, 1, 0}},
      {"kidney notch", kidneySlab(), {0, -5, 0}, {0, 1, 0}, false, 0.0, {}},
  };
}

TEST(SdfPrimitives, RaysHitAtExpectedDistanceWithOutwardNormals) {
  TraceLimits limits;
  limits.maxDistance = 30.0;
  // Kept far below the 1e-5 tolerance on t, so that stopping just short of a surface cannot fail a
  // case.
  limits.hitEpsilon = 1e-7;
  limits.maxSteps = 400;
  for (const RayCase& c : rayCases()) {
    SCOPED_TRACE(c.name);
    // The direction is normalized so that t measures length and can be compared with the distances
    // in the table.
    const TraceHit hit = traceRay(c.field, c.origin, normalize(c.direction), limits);
    // A mismatch ends the whole test here, before the point of a ray that missed could be used for
    // a normal.
    ASSERT_EQ(hit.hit, c.hits);
    if (!c.hits) continue;
    EXPECT_NEAR(hit.t, c.expectedT, 1e-5);
    const Vec3 normal = estimateNormal(c.field, hit.point, 1e-6);
    // A cosine above 0.9999 allows less than one degree of error, and a normal pointing inward
    // would give a negative value.
    EXPECT_GT(dot(normal, normalize(c.expectedNormal)), 0.9999);
  }
}

// Off an edge the distance is the diagonal of both overshoots: (2, 3, 0) is 1 beyond the box in x
// and in y, giving sqrt(2). Inside, it is minus the gap to the nearest face. In the last row the
// point is 0.25 deep in the cut, so it counts as 0.25 outside what remains.
TEST(SdfPrimitives, DistancesAreExactAlongAxesAndNegativeInside) {
  const struct {
    std::string name;
    double value;
    double expected;
  } cases[] = {
      {"box outside", boxDistance({3, 0, 0}, {1, 2, 3}), 2.0},
      {"box inside", boxDistance({0, 0, 0}, {1, 2, 3}), -1.0},
      {"box corner", boxDistance({2, 3, 0}, {1, 2, 3}), std::sqrt(2.0)},
      {"x cylinder inside", cylinderAlongXDistance({0, 0, 0}, 0.5, 2.0), -0.5},
      {"x cylinder rim", cylinderAlongXDistance({3, 1.5, 0}, 0.5, 2.0), std::sqrt(2.0)},
      {"y cylinder axis end", cylinderAlongYDistance({0, 2.5, 0}, 0.5, 2.0), 0.5},
      {"union", unite(1.0, -0.5), -0.5},
      {"difference keeps outside of cut", subtract(-1.0, -0.25), 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.value, c.expected, 1e-12);
  }
}

}  // namespace
}  // namespace framegen::testing
