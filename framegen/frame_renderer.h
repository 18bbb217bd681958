#pragma once

#include <cstdint>

#include "mechanism_model.h"
#include "rgb_image.h"
#include "stereo_camera.h"
#include "surface_shader.h"

namespace framegen {

// Everything that decides what a frame looks like, plus how many threads share the work.
struct RenderSettings {
  MechanismDimensions mechanism{};  // the model's sizes and pose
  CameraSettings camera{};          // framing and stereo viewpoints
  LightingSettings lighting{};      // lights and shadow quality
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

// Display encoding of a linear value: sRGB-like gamma, rounded to 8 bits.
std::uint8_t toDisplayByte(double linear);

}  // namespace framegen
