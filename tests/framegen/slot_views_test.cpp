// What each frame of the turn shows, slot by slot, as predicates on the posed model seen
// from the camera. Rows marked `false` are words that no pose of the rigid assembly turning
// about one horizontal axis can give together with the rest of the table; the reason is
// beside each. Such a row fails as soon as a change makes its words true, so the note gets
// revisited rather than going stale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frame_renderer.h"
#include "frame_scene.h"
#include "view_geometry.h"

namespace framegen::testing {
namespace {

// A predicate sees the slot's view and the slot before it, for words such as "flatter".
using ViewTest = std::function<bool(const ViewGeometry& now, const ViewGeometry& before)>;

// Picture bearings of the named directions (degrees clockwise from straight up).
constexpr double kAbove = 0.0;
constexpr double kUpperLeft = -45.0;
constexpr double kLeft = -90.0;
constexpr double kLowerLeft = -135.0;
constexpr double kBelow = 180.0;
constexpr double kRight = 90.0;

// Neighbouring named directions overlap a little, as the words do. Facings use one scale
// throughout: "faces the viewer" or "face-on" is within 30 degrees of square to the line of
// sight, "almost" within 45, "edge-on" within 10 of across it and "almost edge-on" within 20.
bool within(double bearing, double named, double halfWidth = 37.5) {
  const double off = std::remainder(bearing - named, 360.0);
  return std::fabs(off) <= halfWidth;
}

ViewTest crownAt(double named) {
  return [named](const ViewGeometry& v, const ViewGeometry&) { return within(v.crownBearing, named); };
}
ViewTest crownBehindCams() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return v.crownDepthBehindCams > 0.5; };
}
ViewTest crownInFront() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return v.crownDepthBehindCams < -0.5; };
}
ViewTest crownFacingBetween(double low, double high) {
  return [low, high](const ViewGeometry& v, const ViewGeometry&) { return v.crownFacing > low && v.crownFacing < high; };
}
ViewTest crownEdgeOnWithin(double degrees) { return crownFacingBetween(-degrees, degrees); }
ViewTest crownTilted() {
  return [](const ViewGeometry& v, const ViewGeometry&) {
    return std::fabs(v.crownFacing) > 20.0 && std::fabs(v.crownFacing) < 60.0;
  };
}
ViewTest crownFlatter() {
  return [](const ViewGeometry& v, const ViewGeometry& b) { return std::fabs(v.crownFacing) < std::fabs(b.crownFacing); };
}
ViewTest rodSideTurningToViewer() {
  return [](const ViewGeometry& v, const ViewGeometry& b) { return v.crownFacing < -10.0 && v.crownFacing < b.crownFacing; };
}
ViewTest faceTippingToViewer() {
  return [](const ViewGeometry& v, const ViewGeometry& b) { return v.crownFacing > 0.0 && v.crownFacing > b.crownFacing; };
}
ViewTest discsEdgeOnWithin(double degrees) {
  return [degrees](const ViewGeometry& v, const ViewGeometry&) { return std::fabs(v.shaftFacing) < degrees; };
}
ViewTest discsTurningEdgeOn() {
  return [](const ViewGeometry& v, const ViewGeometry& b) {
    return std::fabs(v.shaftFacing) < 30.0 && std::fabs(v.shaftFacing) < std::fabs(b.shaftFacing);
  };
}
ViewTest discsLeaningBack() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return v.discLean > 5.0; };
}
ViewTest discFacesViewer() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return std::fabs(v.shaftFacing) > 60.0; };
}
ViewTest shaftEndAtViewer() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return v.shaftFacing > 60.0; };
}
ViewTest stubShowsAtCamsLeft() {
  // Beyond the cams' outline (about 60 pixels from their middle), so they cannot hide it.
  return [](const ViewGeometry& v, const ViewGeometry&) { return within(v.stubBearing, kLeft, 45.0) && v.stubReachPixels > 90.0; };
}
ViewTest yokeFacesViewer() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return v.yokeFacing > 60.0; };
}
ViewTest yokePointsRight() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return within(v.yokeBearing, kRight); };
}
ViewTest barUprightAtRight() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return v.barSlope > 60.0 && within(v.barBearing, kRight, 60.0); };
}
ViewTest barAcross() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return v.barSlope < 30.0; };
}
ViewTest barDown() {
  return [](const ViewGeometry& v, const ViewGeometry&) { return v.barSlope > 60.0; };
}

struct SlotWords {
  int slot;
  const char* words;
  ViewTest test;
  bool holds;
};

// The crown's words pin its axis: edge-on at slots 10-11 and 23, face-on at 15-17, square-on
// from the rod side at 3. Everything at right angles to the piston (the shaft, the yoke's
// face) is then edge-on when the crown is face-on or square-on, which rules out the rows
// marked false.
const std::vector<SlotWords>& slotTable() {
  static const std::vector<SlotWords> table = {
      {0, "piston below the cams", crownAt(kBelow), true},
      {0, "bar upright at the right", barUprightAtRight(), true},
      {1, "piston below the cams", crownAt(kBelow), true},
      {1, "the shaft's stub end shows at the cams' left", stubShowsAtCamsLeft(), true},
      {2, "crown seen more from above", rodSideTurningToViewer(), true},
      // Slot 14 is half a turn on: discs turning edge-on there lean forward here, and the
      // shaft's tilt out of the picture plane is small while the crown passes face-on.
      {2, "cam discs leaning back", discsLeaningBack(), false},
      {3, "crown at the lower left", crownAt(kLowerLeft), true},
      {3, "seen almost square-on from the rod side", crownFacingBetween(-90.0, -45.0), true},
      {3, "cam discs nearly edge-on", discsEdgeOnWithin(20.0), true},
      // The crown points away from the viewer at slots 4-6 (half a turn from face-on at
      // 16-17), so the shaft, at right angles to it, lies across the line of sight.
      {4, "shaft end pointing at the viewer", shaftEndAtViewer(), false},
      {4, "crown behind the cams", crownBehindCams(), true},
      {4, "crown at the left", crownAt(kLeft), true},
      {4, "bar pointing right", barAcross(), true},
      {5, "crown behind the cams", crownBehindCams(), true},
      {5, "crown at the upper left", crownAt(kUpperLeft), true},
      {5, "one cam disc faces the viewer", discFacesViewer(), false},
      {6, "crown behind", crownBehindCams(), true},
      {6, "crown at the upper left", crownAt(kUpperLeft), true},
      {6, "rod side showing", crownFacingBetween(-90.0, -10.0), true},
      {6, "cam disc and shaft end face the viewer", shaftEndAtViewer(), false},
      {7, "crown above the cams at the upper left", crownAt(kUpperLeft), true},
      {7, "bar pointing down", barDown(), true},
      {8, "crown above the cams", crownAt(kAbove), true},
      {8, "seen from below with its rod", crownFacingBetween(-90.0, -10.0), true},
      {9, "crown above", crownAt(kAbove), true},
      {9, "flatter", crownFlatter(), true},
      {10, "crown above", crownAt(kAbove), true},
      {10, "almost edge-on", crownEdgeOnWithin(20.0), true},
      {11, "crown above", crownAt(kAbove), true},
      {11, "edge-on", crownEdgeOnWithin(10.0), true},
      {12, "crown above", crownAt(kAbove), true},
      {12, "its flat face beginning to show", crownFacingBetween(0.0, 30.0), true},
      {13, "crown above", crownAt(kAbove), true},
      {13, "flat face showing", crownFacingBetween(15.0, 90.0), true},
      {14, "crown at the upper left", crownAt(kUpperLeft), true},
      {14, "tipping toward the viewer", faceTippingToViewer(), true},
      {14, "cam discs turning edge-on", discsTurningEdgeOn(), true},
      {15, "crown almost face-on", crownFacingBetween(45.0, 90.0), true},
      {15, "at the upper left", crownAt(kUpperLeft), true},
      {15, "cams edge-on", discsEdgeOnWithin(10.0), true},
      {16, "crown face-on", crownFacingBetween(60.0, 90.0), true},
      {16, "at the left", crownAt(kLeft), true},
      {16, "in front of the yoke", crownInFront(), true},
      {17, "crown face-on", crownFacingBetween(60.0, 90.0), true},
      {17, "at the left", crownAt(kLeft), true},
      {17, "yoke pointing right", yokePointsRight(), true},
      {17, "bar pointing right", barAcross(), true},
      {18, "crown at the lower left", crownAt(kLowerLeft), true},
      // The yoke's face holds the piston's axis, so it faces the viewer only where the
      // crown is edge-on (slots 10-11 and 23); at 18-19 the crown is just past face-on.
      {18, "the yoke with its four rollers faces the viewer", yokeFacesViewer(), false},
      {19, "crown at the lower left", crownAt(kLowerLeft), true},
      {19, "tilted", crownTilted(), true},
      {19, "yoke face-on, cams behind it", yokeFacesViewer(), false},
      {19, "bar upright at the right", barUprightAtRight(), true},
      {20, "piston at the lower left below the yoke", crownAt(kLowerLeft), true},
      {20, "cams behind", crownInFront(), true},
      {21, "piston below the yoke", crownAt(kBelow), true},
      {21, "crown tilted", crownTilted(), true},
      {22, "piston below", crownAt(kBelow), true},
      {22, "crown flatter", crownFlatter(), true},
      {23, "piston below", crownAt(kBelow), true},
      {23, "crown almost edge-on", crownEdgeOnWithin(20.0), true},
  };
  return table;
}

std::string describe(const ViewGeometry& v) {
  std::ostringstream out;
  out.precision(3);
  out << "crown bearing " << v.crownBearing << ", behind cams " << v.crownDepthBehindCams << ", facing "
      << v.crownFacing << "; shaft facing " << v.shaftFacing << ", stub bearing " << v.stubBearing << " reach "
      << v.stubReachPixels << "px, disc lean " << v.discLean << "; yoke facing " << v.yokeFacing << ", bearing "
      << v.yokeBearing << "; bar slope " << v.barSlope << ", bearing " << v.barBearing;
  return out.str();
}

TEST(SlotViews, EachSlotShowsWhatItsWordsSay) {
  const RenderSettings settings;
  const MechanismModel model(settings.mechanism);
  const StereoCamera camera(settings.camera);
  std::vector<ViewGeometry> views;
  for (int frame = 1; frame <= kFrameCount; ++frame) views.push_back(measureView(model, camera, frame));
  for (const SlotWords& row : slotTable()) {
    const ViewGeometry& now = views[static_cast<std::size_t>(row.slot)];
    const ViewGeometry& before = views[static_cast<std::size_t>((row.slot + kFrameCount - 1) % kFrameCount)];
    EXPECT_EQ(row.test(now, before), row.holds)
        << "slot " << row.slot << " \"" << row.words << "\" should " << (row.holds ? "" : "not ") << "hold\n  "
        << describe(now) << "\n  slot before: " << describe(before);
  }
}

TEST(SlotViews, EverySlotHasWordsAndMostWordsHold) {
  std::vector<int> rowsPerSlot(kFrameCount, 0);
  int holding = 0;
  for (const SlotWords& row : slotTable()) {
    ++rowsPerSlot[static_cast<std::size_t>(row.slot)];
    holding += row.holds ? 1 : 0;
  }
  for (int slot = 0; slot < kFrameCount; ++slot) EXPECT_GT(rowsPerSlot[static_cast<std::size_t>(slot)], 0) << "slot " << slot;
  EXPECT_GT(holding * 10, static_cast<int>(slotTable().size()) * 9) << "more than nine words in ten hold";
}

}  // namespace
}  // namespace framegen::testing
