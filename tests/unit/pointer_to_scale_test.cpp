#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/pixel_geometry.h"

#include "viewer/dulvo_kidney_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace viewer::runtime {
namespace {

using viewer::dulvoKidneyLayout;

// The window's picture area: 1018 x 768 pixels at the client's top-left, a 2-pixel
// border, so a 1014 x 764 drawing area whose top-left is client pixel (2, 2).
FormLayout viewerLayout() { return dulvoKidneyLayout(); }

struct PointerCase {
  std::string name;
  int clientColumn;
  int clientRow;
  bool captured;
  std::optional<ScalePoint> expected;
};

// Each case must report its expected position.
void expectReported(const std::vector<PointerCase>& cases) {
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ScalePoint> got =
        pointerToScale(viewerLayout(), c.clientColumn, c.clientRow, c.captured);
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(got->x, c.expected->x, 1e-6);
    EXPECT_NEAR(got->y, c.expected->y, 1e-7);
  }
}

TEST(PointerToScaleTest, ReportsDrawingAreaPixelsInScaleUnits) {
  const std::vector<PointerCase> cases = {
      {"top-left drawing pixel", 2, 2, false, ScalePoint{0.0f, 0.0f}},
      {"one row lower", 2, 3, false, ScalePoint{0.0f, 0.0390625f}},
      {"one column right", 3, 2, false, ScalePoint{0.0146773f, 0.0f}},
      {"bottom-right visible pixel", 1015, 735, false, ScalePoint{14.868129f, 28.6328125f}},
      {"last drawing row, below the window", 2, 765, false, ScalePoint{0.0f, 29.8046875f}},
      {"top-left drawing pixel, captured", 2, 2, true, ScalePoint{0.0f, 0.0f}},
  };
  expectReported(cases);
}

TEST(PointerToScaleTest, RowStepIsExact) {
  // 29.84375 / 764 is a binary fraction: every row must land on an exact multiple.
  for (int row = 0; row < 764; row += 97) {
    SCOPED_TRACE("row " + std::to_string(row));
    const std::optional<ScalePoint> got = pointerToScale(viewerLayout(), 2, 2 + row, false);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->y, static_cast<float>(row) * 0.0390625f);
  }
}

TEST(PointerToScaleTest, ReportsNothingOverTheBorderOrOutside) {
  const PointerCase cases[] = {
      {"outer top-left corner", 0, 0, false, std::nullopt},
      {"inner border line, left", 1, 100, false, std::nullopt},
      {"inner border line, top", 100, 1, false, std::nullopt},
      {"right border, inner line", 1016, 100, false, std::nullopt},
      {"right border, outer line", 1017, 100, false, std::nullopt},
      {"bottom border", 100, 766, false, std::nullopt},
      {"left of the window", -5, 100, false, std::nullopt},
      {"right of the window", 1100, 100, false, std::nullopt},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(pointerToScale(viewerLayout(), c.clientColumn, c.clientRow, c.captured));
  }
}

TEST(PointerToScaleTest, ReportsEveryPositionWhileCaptured) {
  const std::vector<PointerCase> cases = {
      {"outer border corner", 0, 0, true, ScalePoint{-0.0293546f, -0.078125f}},
      {"left of the window", -8, 12, true, ScalePoint{-0.1467730f, 0.390625f}},
      {"right border", 1017, 2, true, ScalePoint{14.897483f, 0.0f}},
      {"below the window", 2, 800, true, ScalePoint{0.0f, 31.171875f}},
  };
  expectReported(cases);
}

}  // namespace
}  // namespace viewer::runtime

namespace viewer::runtime {
namespace {

TEST(PixelGeometryTest, TheWindowsPartsLieWhereItsLayoutPutsThem) {
  const PixelGeometry geometry = pixelGeometry(dulvoKidneyLayout());
  EXPECT_EQ(geometry.client, (PixelRect{3, 29, 1018, 736}));
  EXPECT_EQ(geometry.pictureArea, (PixelRect{0, 0, 1018, 768}));
  EXPECT_EQ(geometry.drawingArea, (PixelRect{2, 2, 1014, 764}));
  EXPECT_EQ(geometry.borderPixels, 2);
  // The client area's bottom edge hides the drawing area's last 30 rows.
  EXPECT_EQ(geometry.visibleDrawingArea(), (PixelRect{5, 31, 1014, 734}));
}

}  // namespace
}  // namespace viewer::runtime
