#pragma once

#include <cstdint>

#include "mechanism_model.h"
#include "rgb_image.h"
#include "sphere_tracer.h"
#include "stereo_camera.h"
#include "surface_shader.h"

namespace framegen {

// How the linear light of a pixel becomes display brightness: a filmic curve (the widely
// used fit of the ACES film curve) that leaves black black and bends the highlights
// toward white without reaching it, so that a broadly lit face keeps its shading and only
// a glint many times brighter touches white. The curve is applied to a pixel's brightest
// channel and the others are scaled with it, so that a bright gold face stays gold
// rather than fading to cream.
struct ToneSettings {
  double exposure = 0.7;  // linear light is scaled by this before the curve
};

// Everything that decides what a frame looks like, plus how many threads share the work.
struct RenderSettings {
  MechanismDimensions mechanism{};  // the model's sizes and pose
  CameraSettings camera{};          // framing and stereo viewpoints
  LightingSettings lighting{};      // lights and shadow quality
  ToneSettings tone{};              // from linear light to display; misses stay pure black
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

// Where `ray` first meets the mechanism posed in `scene`; no hit when it misses.
TraceHit traceMechanism(const FrameScene& scene, const Ray& ray);

// A pixel's linear colour after the curve, its hue kept: every channel in [0, 1).
Vec3 toneMap(const ToneSettings& tone, Vec3 linear);

// Display encoding of a linear value: sRGB-like gamma, rounded to 8 bits.
std::uint8_t toDisplayByte(double linear);

}  // namespace framegen
