// What the committed frames show, measured on their decoded pixels against where the
// mechanism really is: a ray traced through each pixel's centre tells whether the pixel
// shows the mechanism. Pure black around it, no broad face blown to white, and the
// mechanism drawn large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "decoded_frame.h"
#include "frame_renderer.h"
#include "frame_scene.h"
#include "jpeg_segment_reader.h"
#include "shared_result.h"
#include "stereo_camera.h"

namespace framegen::testing {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Which pixels of a whole frame (both halves) show the mechanism at their centre.
class Coverage {
 public:
  explicit Coverage(int frameNumber) : covered_(static_cast<std::size_t>(kWidth) * kHeight, false) {
    const RenderSettings settings;
    const MechanismModel model(settings.mechanism);
    const StereoCamera camera(settings.camera);
    const FrameScene scene(model, frameNumber);
    const int halfWidth = settings.camera.halfWidth;
    auto traceRows = [&](int firstRow) {
      for (int y = firstRow; y < kHeight; y += 2) {
        for (int view = 0; view < 2; ++view) {
          for (int x = 0; x < halfWidth; ++x) {
            const Ray ray = camera.primaryRay(static_cast<StereoView>(view), x + 0.5, y + 0.5);
            covered_[index(view * halfWidth + x, y)] = traceMechanism(scene, ray).hit;
          }
        }
      }
    };
    std::thread other(traceRows, 1);
    traceRows(0);
    other.join();
  }

  bool covered(int x, int y) const { return covered_[index(x, y)]; }

  // Whether any pixel within `reach` (a square) of (x, y) shows the mechanism.
  bool near(int x, int y, int reach) const {
    for (int v = std::max(0, y - reach); v <= std::min(kHeight - 1, y + reach); ++v) {
      for (int u = std::max(0, x - reach); u <= std::min(kWidth - 1, x + reach); ++u) {
        if (covered(u, v)) return true;
      }
    }
    return false;
  }

 private:
  static std::size_t index(int x, int y) { return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }

  std::vector<bool> covered_;
};

struct FrameMeasures {
  int litBackground = 0;   // pixels far from the mechanism that are not pure black
  int mechanism = 0;       // pixels whose centre shows the mechanism
  int blown = 0;           // of those, pixels with a channel at 252 or more
  int shown = 0;           // of those, pixels the frame shows lit (a channel above 8)
  int onEdges = 0;         // of those, pixels on a half's edge (or in the black columns)
};

// Whether a pixel lies on the outer edge of its half, or in the columns kept black at the
// right: the mechanism reaching there would be cut off.
bool onAHalfsEdge(int x, int y) {
  return y == 0 || y == kHeight - 1 || x == 0 || x == kWidth / 2 - 1 || x == kWidth / 2 || x >= kWidth - 11;
}

// JPEG codes each 16 x 16 block of a frame (four 8 x 8 of luma, one of each colour at half
// resolution) on its own, so a block that shows none of the mechanism decodes to pure black;
// but the decoder blends colour across a block's edge by up to two pixels. A pixel is
// away from the mechanism when no block within two pixels of it shows any, counting a
// block's edge pixels that a jittered sample may have caught beside a covered centre.
class BlocksWithMechanism {
 public:
  explicit BlocksWithMechanism(const Coverage& coverage)
      : blocks_(static_cast<std::size_t>(kBlocksAcross) * kBlocksDown, false) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (coverage.near(x, y, 1)) blocks_[blockOf(x, y)] = true;
      }
    }
  }

  bool awayFromMechanism(int x, int y) const {
    for (const int dy : {-2, 2}) {
      for (const int dx : {-2, 2}) {
        const int u = std::clamp(x + dx, 0, kWidth - 1);
        const int v = std::clamp(y + dy, 0, kHeight - 1);
        if (blocks_[blockOf(u, v)]) return false;
      }
    }
    return true;
  }

 private:
  static constexpr int kBlocksAcross = kWidth / 16;
  static constexpr int kBlocksDown = kHeight / 16;
  static std::size_t blockOf(int x, int y) {
    return static_cast<std::size_t>(y / 16) * kBlocksAcross + static_cast<std::size_t>(x / 16);
  }

  std::vector<bool> blocks_;
};

FrameMeasures measure(int frameNumber) {
  const DecodedFrame decoded = decodeRgb(readFileBytes(framePath(frameNumber)));
  const Coverage coverage(frameNumber);
  const BlocksWithMechanism blocks(coverage);
  FrameMeasures m;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int r = decoded.at(x, y, 0);
      const int g = decoded.at(x, y, 1);
      const int b = decoded.at(x, y, 2);
      if (coverage.covered(x, y)) {
        ++m.mechanism;
        if (std::max({r, g, b}) >= 252) ++m.blown;
        if (std::max({r, g, b}) > 8) ++m.shown;
        if (onAHalfsEdge(x, y)) ++m.onEdges;
      } else if (std::max({r, g, b}) > 0 && blocks.awayFromMechanism(x, y)) {
        ++m.litBackground;
      }
    }
  }
  return m;
}

// The measures of every frame, a line each. Tracing a ray through every pixel of 24 frames
// takes most of a minute on both processors, and each check below runs in a process of
// its own: where the test run names a file for it (FRAME_MEASURES_FILE), the first check
// works the measures out and the others read them.
std::string measureAllFrames() {
  std::ostringstream lines;
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    const FrameMeasures m = measure(frame);
    lines << m.litBackground << ' ' << m.mechanism << ' ' << m.blown << ' ' << m.shown << ' '
          << m.onEdges << '\n';
  }
  return lines.str();
}

const std::vector<FrameMeasures>& allFrames() {
  static const std::vector<FrameMeasures> measures = [] {
    std::vector<std::string> frameFiles;
    for (int frame = 1; frame <= kFrameCount; ++frame) frameFiles.push_back(framePath(frame));
    const char* keptIn = std::getenv("FRAME_MEASURES_FILE");
    std::istringstream lines(
        sharedResult(keptIn ? keptIn : "", contentKey(frameFiles), measureAllFrames));
    std::vector<FrameMeasures> all;
    FrameMeasures m;
    while (lines >> m.litBackground >> m.mechanism >> m.blown >> m.shown >> m.onEdges) {
      all.push_back(m);
    }
    if (all.size() != static_cast<std::size_t>(kFrameCount)) {
      throw std::runtime_error("the frame measures hold " + std::to_string(all.size()) +
                               " frames, not " + std::to_string(kFrameCount));
    }
    return all;
  }();
  return measures;
}

TEST(FramePictures, EverythingAwayFromTheMechanismIsPureBlack) {
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    const FrameMeasures& m = allFrames()[static_cast<std::size_t>(frame - 1)];
    EXPECT_EQ(m.litBackground, 0) << "Image" << frame << ": pixels lit away from the mechanism";
  }
}

// Each half holds one whole rendering.
TEST(FramePictures, NoPartOfTheMechanismIsCutOffAtAHalfsEdge) {
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    EXPECT_EQ(allFrames()[static_cast<std::size_t>(frame - 1)].onEdges, 0) << "Image" << frame;
  }
}

// A glint may touch white; a lit face must keep its shading.
TEST(FramePictures, AtMostTwoAndAHalfPercentOfTheMechanismIsBlownToWhite) {
  for (int frame = 1; frame <= kFrameCount; ++frame) {
    const FrameMeasures& m = allFrames()[static_cast<std::size_t>(frame - 1)];
    ASSERT_GT(m.mechanism, 0);
    const double blown = 100.0 * m.blown / m.mechanism;
    EXPECT_LE(blown, 2.5) << "Image" << frame << ": " << m.blown << " of " << m.mechanism << " pixels";
  }
}

// The set drawn at 51 pixels a unit on black showed 2.37 million pixels of luma above 60
// in its 24 frames, all of them the mechanism's; the mechanism must cover at least as
// many, and the frames must show them lit. (Drawn at 44 pixels a unit it covered about
// 1.9 million.)
TEST(FramePictures, TheMechanismShowsOnAtLeastAsManyPixelsAsItsBrightPartsDidAtFiftyOnePixelsAUnit) {
  long long covered = 0;
  long long shown = 0;
  std::ostringstream perFrame;
  for (const FrameMeasures& m : allFrames()) {
    covered += m.mechanism;
    shown += m.shown;
    perFrame << ' ' << m.shown;
  }
  EXPECT_GE(covered, 2'370'000);
  EXPECT_GE(shown, 2'370'000) << "lit pixels of the mechanism, per frame:" << perFrame.str();
}

}  // namespace
}  // namespace framegen::testing
