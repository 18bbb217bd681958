#pragma once

#include "vec3.h"

namespace framegen {

// Finish of each part of the mechanism.
enum class Material { Gold, Steel, Olive, DarkGrey };

// How a finish reflects light; colours are linear RGB in [0, 1].
struct MaterialLook {
  Vec3 diffuseColour;    // colour of the scattered (matte) part
  Vec3 specularColour;   // tint of highlights; coloured for metals
  double shininess;      // Blinn-Phong exponent, larger is tighter
  double reflectance;    // weight of a soft environment reflection
};

// Surface appearance for a finish.
inline MaterialLook lookOf(Material material) {
  switch (material) {
    case Material::Gold:
      return {{0.42, 0.27, 0.06}, {1.00, 0.78, 0.36}, 48.0, 0.55};
    case Material::Steel:
      return {{0.34, 0.35, 0.37}, {0.80, 0.82, 0.85}, 64.0, 0.35};
    case Material::Olive:
      return {{0.30, 0.33, 0.10}, {0.35, 0.36, 0.25}, 24.0, 0.10};
    case Material::DarkGrey:
      return {{0.12, 0.12, 0.13}, {0.35, 0.35, 0.37}, 32.0, 0.10};
  }
  return {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, 16.0, 0.0};
}

}  // namespace framegen
