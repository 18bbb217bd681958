#pragma once

#include <cstdint>

#include "mechanism_model.h"
#include "rgb_image.h"
#include "stereo_camera.h"
#include "surface_shader.h"

namespace framegen {

// A matte plate standing behind the mechanism, lit by a soft pool of light that dies out
// before the picture's edges. Its fine grain is fixed in the plate, so both eyes see the
// same grain at the plate's depth and it fuses like the rest of the picture.
struct BackdropSettings {
  double depth = -7.0;        // the plate's z (world); the mechanism turns in front of it
  Vec3 poolCentre{0.0, -0.5, 0.0};  // where the pool of light is brightest (x, y on the plate)
  double poolRadius = 4.6;    // distance from the pool's centre at which the light is gone
  double brightness = 0.045;  // linear radiance at the pool's centre
  double grainCell = 0.05;    // side of one grain cell, world units
  double grainDepth = 0.27;   // fraction by which a cell may be darker or lighter
};

// Everything that decides what a frame looks like, plus how many threads share the work.
struct RenderSettings {
  MechanismDimensions mechanism{};  // the model's sizes and pose
  CameraSettings camera{};          // framing and stereo viewpoints
  LightingSettings lighting{};      // lights and shadow quality
  BackdropSettings backdrop{};      // what rays that miss the mechanism see
  int samplesPerAxis = 2;           // anti-aliasing grid per pixel (2 gives 4 samples)
  std::uint64_t seed = 0x5EEDF00DULL;  // fixes the sub-pixel jitter
  int blackRightColumns = 10;       // columns at the frame's right edge forced to black
  int threads = 2;                  // worker threads; the result does not depend on it
};

// Renders the stereo frames of the turning mechanism.
class FrameRenderer {
 public:
  // Prepares the model and cameras.
  explicit FrameRenderer(const RenderSettings& settings);

  // Full stereo frame (two halves side by side) for a 1-based frame number.
  RgbImage renderFrame(int frameNumber) const;

  // Linear colour of one pixel of one half, averaged over its jittered samples.
  Vec3 renderPixel(const FrameScene& scene, StereoView view, int frameNumber, int x, int y) const;

 private:
  void renderRows(int frameNumber, int firstRow, int rowStep, RgbImage& image) const;

  RenderSettings settings_;
  MechanismModel model_;
  StereoCamera camera_;
};

// Light reaching the eye along a ray that misses the mechanism.
Vec3 backdropRadiance(const BackdropSettings& backdrop, const Ray& ray);

// Display encoding of a linear value: sRGB-like gamma, rounded to 8 bits.
std::uint8_t toDisplayByte(double linear);

}  // namespace framegen
