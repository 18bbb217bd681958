/*
 * Turns a frame number into a stereo RGB image. renderFrame starts from a black picture and shares
 * its rows among threads running renderRows, which poses the model once per thread and fills both
 * halves. For each pixel, renderPixel averages shaded rays in linear light, then toneMap and
 * toDisplayByte convert that average to bytes. The threads share the renderer's settings, model
 * and camera read-only and write to separate rows, so no lock is needed.
 */
#include "frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "sample_generator.h"
#include "sphere_tracer.h"

namespace framegen {
namespace {

// Ray lengths where the ray is inside a sphere about the origin; false if it misses.
bool clipToSphere(const Ray& ray, double radius, double& tNear, double& tFar) {
  // Solves the ray-sphere quadratic in its half-b form, which drops the squared-direction term and
  // so needs a unit-length direction.
  const double b = dot(ray.origin, ray.direction);
  const double c = dot(ray.origin, ray.origin) - radius * radius;
  const double discriminant = b * b - c;
  if (discriminant <= 0.0) return false;
  const double root = std::sqrt(discriminant);
  // An origin inside the sphere gives a negative entry distance, so the march starts at 0 instead.
  tNear = std::max(-b - root, 0.0);
  tFar = -b + root;
  // A sphere wholly behind the origin has both roots negative and counts as a miss.
  return tFar > 0.0;
}

// The filmic curve for one linear level: 0 stays 0, and the result rises ever more
// slowly toward 1.
double filmicCurve(const ToneSettings& tone, double linear) {
  const double x = std::max(linear, 0.0) * tone.exposure;
  // At exposure 0.7, a linear level of 1 gives x = 0.7 and a result of about 0.717.
  return (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);
}

}  // namespace

// Marches only the stretch of ray inside the bounding sphere, so the sphere must enclose every
// surface or parts would be cut off.
TraceHit traceMechanism(const FrameScene& scene, const Ray& ray) {
  double tNear = 0.0;
  double tFar = 0.0;
  if (!clipToSphere(ray, scene.boundingRadius(), tNear, tFar)) return {};
  TraceLimits limits;
  limits.maxDistance = tFar;
  return traceRay(scene, ray.origin, ray.direction, limits, tNear);
}

Vec3 toneMap(const ToneSettings& tone, Vec3 linear) {
  const double brightest = std::max({linear.x, linear.y, linear.z});
  // Black returns early because the scale below divides by the brightest channel.
  if (brightest <= 0.0) return {};
  return linear * (filmicCurve(tone, brightest) / brightest);
}

std::uint8_t toDisplayByte(double linear) {
  const double clamped = std::clamp(linear, 0.0, 1.0);
  // For example, 0.5 encodes to about 0.73 and is stored as 186.
  const double encoded = std::pow(clamped, 1.0 / 2.2);
  return static_cast<std::uint8_t>(std::lround(encoded * 255.0));
}

FrameRenderer::FrameRenderer(const RenderSettings& settings)
    : settings_(settings), model_(settings.mechanism), camera_(settings.camera) {}

Vec3 FrameRenderer::renderPixel(const FrameScene& scene, StereoView view, int frameNumber, int x, int y) const {
  const SurfaceShader shader(scene, settings_.lighting);
  const auto viewIndex = static_cast<std::uint64_t>(view);
  // Seeding from the pixel's own coordinates makes the result independent of thread and row order.
  // The y * 4096 + x key is unique only while x stays below 4096.
  SampleGenerator jitter(mixSeed(settings_.seed, static_cast<std::uint64_t>(frameNumber), viewIndex,
                                 static_cast<std::uint64_t>(y) * 4096U + static_cast<std::uint64_t>(x)));
  const int n = settings_.samplesPerAxis;
  Vec3 sum{};
  for (int sy = 0; sy < n; ++sy) {
    for (int sx = 0; sx < n; ++sx) {
      // Each sample is offset within its own grid cell: with n = 2 and x = 10, draws of 0.5 give
      // 10.25 and 10.75.
      const double px = x + (sx + jitter.nextUnit()) / n;
      const double py = y + (sy + jitter.nextUnit()) / n;
      const Ray ray = camera_.primaryRay(view, px, py);
      const TraceHit hit = traceMechanism(scene, ray);
      if (!hit.hit) continue;  // nothing behind the mechanism: pure black
      const Vec3 normal = estimateNormal(scene, hit.point);
      sum += shader.shade(hit.point, normal, ray.direction, scene.evaluate(hit.point).material);
    }
  }
  // Missed samples still count in the divisor, which blends silhouette edges into black; n must be
  // at least 1.
  return sum * (1.0 / (n * n));
}

void FrameRenderer::renderRows(int frameNumber, int firstRow, int rowStep, RgbImage& image) const {
  const FrameScene scene(model_, frameNumber);
  const int halfWidth = settings_.camera.halfWidth;
  const int lastLitColumn = image.width - settings_.blackRightColumns;
  for (int y = firstRow; y < image.height; y += rowStep) {
    for (int view = 0; view < 2; ++view) {
      for (int x = 0; x < halfWidth; ++x) {
        const int column = view * halfWidth + x;
        // Skipped columns keep the black that renderFrame filled in.
        if (column >= lastLitColumn) continue;
        const Vec3 c = toneMap(settings_.tone, renderPixel(scene, static_cast<StereoView>(view), frameNumber, x, y));
        const std::size_t at = image.offset(column, y);
        image.pixels[at] = toDisplayByte(c.x);
        image.pixels[at + 1] = toDisplayByte(c.y);
        image.pixels[at + 2] = toDisplayByte(c.z);
      }
    }
  }
}

RgbImage FrameRenderer::renderFrame(int frameNumber) const {
  RgbImage image = RgbImage::black(2 * settings_.camera.halfWidth, settings_.camera.height);
  const int workers = std::max(settings_.threads, 1);
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(workers));
  // Interleaved rows balance the load; every pixel depends only on its own seed.
  for (int w = 0; w < workers; ++w) {
    // The lambda holds the image by reference, so every thread must be joined before the image is
    // returned.
    pool.emplace_back([this, frameNumber, w, workers, &image] { renderRows(frameNumber, w, workers, image); });
  }
  for (std::thread& t : pool) t.join();
  return image;
}

}  // namespace framegen
