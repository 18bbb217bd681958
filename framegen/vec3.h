#pragma once

#include <algorithm>
#include <cmath>

namespace framegen {

// Three-component double vector used for points, directions and linear colours.
struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Component-wise sum.
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
// Component-wise difference.
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Negation.
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
// Scaling by a scalar.
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
// Scaling by a scalar.
inline Vec3 operator*(double s, Vec3 a) { return a * s; }
// Component-wise product, used to tint colours.
inline Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// In-place sum.
inline Vec3& operator+=(Vec3& a, Vec3 b) {
  a = a + b;
  return a;
}
// Dot product.
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right-handed cross product.
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Euclidean length.
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
// Unit vector in the direction of a; a must not be zero.
inline Vec3 normalize(Vec3 a) { return a * (1.0 / length(a)); }
// Component-wise absolute value.
inline Vec3 abs(Vec3 a) { return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}; }
// Component-wise maximum with a scalar.
inline Vec3 max(Vec3 a, double m) { return {std::max(a.x, m), std::max(a.y, m), std::max(a.z, m)}; }

}  // namespace framegen
