#pragma once

#include "frame_scene.h"
#include "vec3.h"

namespace framegen {

// Lights and shading quality; directions point from the surface toward the light (world).
struct LightingSettings {
  Vec3 keyDirection{-0.45, 0.65, 0.62};   // main light, upper left front
  Vec3 keyColour{1.05, 1.0, 0.92};        // slightly warm key
  Vec3 fillDirection{0.7, 0.1, 0.55};     // soft light from the right
  Vec3 fillColour{0.28, 0.30, 0.36};      // cool fill
  Vec3 rimDirection{0.15, 0.55, -0.8};    // light from behind to separate edges from black
  Vec3 rimColour{0.35, 0.33, 0.30};       // rim strength
  double ambient = 0.10;                  // light reaching every surface, scaled by occlusion
  double shadowSoftness = 10.0;           // larger gives harder key-light shadows
  int shadowSteps = 32;                   // marching budget for shadow rays
};

// Computes the light leaving a surface point toward the eye.
class SurfaceShader {
 public:
  // Uses `scene` (which must outlive the shader) for shadows and occlusion.
  SurfaceShader(const FrameScene& scene, const LightingSettings& lighting);

  // Linear RGB radiance at `point` with outward `normal`, seen along `viewDirection`.
  Vec3 shade(Vec3 point, Vec3 normal, Vec3 viewDirection, Material material) const;

  // Fraction of the key light reaching `point` (1 = unshadowed), softened at the edges.
  double keyLightVisibility(Vec3 point, Vec3 normal) const;

  // Fraction of ambient light not blocked by nearby geometry (1 = open).
  double ambientOcclusion(Vec3 point, Vec3 normal) const;

 private:
  const FrameScene& scene_;
  LightingSettings lighting_;
  Vec3 keyDirection_;
  Vec3 fillDirection_;
  Vec3 rimDirection_;
};

}  // namespace framegen
