#pragma once

#include <cmath>

#include "vec3.h"

namespace framegen {

// Row-major 3x3 matrix, used only for rotations in this renderer.
struct Mat3 {
  Vec3 row0{1.0, 0.0, 0.0};
  Vec3 row1{0.0, 1.0, 0.0};
  Vec3 row2{0.0, 0.0, 1.0};
};

// Matrix times column vector.
inline Vec3 operator*(const Mat3& m, Vec3 v) { return {dot(m.row0, v), dot(m.row1, v), dot(m.row2, v)}; }

// Transpose, which is the inverse for the rotations used here.
inline Mat3 transpose(const Mat3& m) {
  return {{m.row0.x, m.row1.x, m.row2.x}, {m.row0.y, m.row1.y, m.row2.y}, {m.row0.z, m.row1.z, m.row2.z}};
}

// Matrix product a*b.
inline Mat3 operator*(const Mat3& a, const Mat3& b) {
  const Mat3 bt = transpose(b);
  return {{dot(a.row0, bt.row0), dot(a.row0, bt.row1), dot(a.row0, bt.row2)},
          {dot(a.row1, bt.row0), dot(a.row1, bt.row1), dot(a.row1, bt.row2)},
          {dot(a.row2, bt.row0), dot(a.row2, bt.row1), dot(a.row2, bt.row2)}};
}

// Matrix whose columns are the given vectors (maps local axes onto them).
inline Mat3 fromColumns(Vec3 c0, Vec3 c1, Vec3 c2) { return transpose(Mat3{c0, c1, c2}); }

// Right-handed rotation by angleRadians about the +x axis.
inline Mat3 rotationAboutX(double angleRadians) {
  const double c = std::cos(angleRadians);
  const double s = std::sin(angleRadians);
  return {{1.0, 0.0, 0.0}, {0.0, c, -s}, {0.0, s, c}};
}

// Right-handed rotation by angleRadians about the +y axis.
inline Mat3 rotationAboutY(double angleRadians) {
  const double c = std::cos(angleRadians);
  const double s = std::sin(angleRadians);
  return {{c, 0.0, s}, {0.0, 1.0, 0.0}, {-s, 0.0, c}};
}

}  // namespace framegen
