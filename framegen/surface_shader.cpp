/*
 * Lights one surface point by combining ambient light, three directional lights and a simulated
 * reflection. The scene's distance field supplies both the key light's shadow and the occlusion
 * that dims the ambient and reflected parts. Fill and rim light are added without shadow rays.
 */
#include "surface_shader.h"

#include <algorithm>
#include <cmath>

#include "material.h"

namespace framegen {
namespace {

// Diffuse plus Blinn-Phong highlight for one light.
Vec3 directLight(const MaterialLook& look, Vec3 normal, Vec3 toEye, Vec3 toLight, Vec3 colour) {
  const double lambert = dot(normal, toLight);
  // Stops here so that a face turned from the light gets no highlight either.
  if (lambert <= 0.0) return {};
  const Vec3 halfway = normalize(toLight + toEye);
  const double highlight = std::pow(std::max(dot(normal, halfway), 0.0), look.shininess);
  const double energy = (look.shininess + 8.0) / 25.0;
  return (look.diffuseColour * lambert + look.specularColour * (highlight * energy)) * colour;
}

// Dim studio surroundings: brighter overhead, dark below, so metals show a horizon.
double environment(Vec3 direction) {
  const double up = std::clamp(direction.y, -1.0, 1.0);
  // Straight up gives 0.63, straight down 0.08 and level toward +z 0.20.
  return 0.08 + 0.55 * std::max(up, 0.0) * std::max(up, 0.0) + 0.12 * std::max(direction.z, 0.0);
}

}  // namespace

SurfaceShader::SurfaceShader(const FrameScene& scene, const LightingSettings& lighting)
    : scene_(scene),
      lighting_(lighting),
      keyDirection_(normalize(lighting.keyDirection)),
      fillDirection_(normalize(lighting.fillDirection)),
      rimDirection_(normalize(lighting.rimDirection)) {}

double SurfaceShader::keyLightVisibility(Vec3 point, Vec3 normal) const {
  // Starting slightly off the surface keeps the ray from hitting the point it left.
  const Vec3 start = point + normal * 2e-3;
  double visibility = 1.0;
  double t = 0.02;
  for (int step = 0; step < lighting_.shadowSteps && t < 12.0; ++step) {
    const double d = scene_(start + keyDirection_ * t);
    if (d < 1e-4) return 0.0;
    // The narrowest clearance relative to distance sets the penumbra: at softness 10, a gap of
    // 0.05 at t = 1 gives 0.5.
    visibility = std::min(visibility, lighting_.shadowSoftness * d / t);
    t += std::clamp(d, 0.02, 0.6);
  }
  return std::clamp(visibility, 0.0, 1.0);
}

double SurfaceShader::ambientOcclusion(Vec3 point, Vec3 normal) const {
  double blocked = 0.0;
  double weight = 1.0;
  for (int i = 1; i <= 3; ++i) {
    const double h = 0.08 * i;
    // Over an open flat surface the field equals h, so nothing is added; nearby geometry makes it
    // smaller.
    blocked += weight * (h - scene_(point + normal * h));
    weight *= 0.6;
  }
  return std::clamp(1.0 - 2.5 * blocked, 0.0, 1.0);
}

Vec3 SurfaceShader::shade(Vec3 point, Vec3 normal, Vec3 viewDirection, Material material) const {
  const MaterialLook look = lookOf(material);
  const Vec3 toEye = -viewDirection;
  const double occlusion = ambientOcclusion(point, normal);
  Vec3 colour = look.diffuseColour * (lighting_.ambient * occlusion);
  // Faces turned from the key light skip the costly march, as directLight returns black for them.
  const double keyVisible = dot(normal, keyDirection_) > 0.0 ? keyLightVisibility(point, normal) : 0.0;
  colour += directLight(look, normal, toEye, keyDirection_, lighting_.keyColour) * keyVisible;
  colour += directLight(look, normal, toEye, fillDirection_, lighting_.fillColour);
  colour += directLight(look, normal, toEye, rimDirection_, lighting_.rimColour);
  const Vec3 mirrored = viewDirection - normal * (2.0 * dot(viewDirection, normal));
  colour += look.specularColour * (look.reflectance * environment(mirrored) * occlusion);
  return colour;
}

}  // namespace framegen
