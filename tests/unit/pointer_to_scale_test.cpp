#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/pixel_geometry.h"

#include "viewer/dulvo_kidney_layout.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iomanip>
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

// A position is a single that the procedures multiply and compare: the neighbouring
// single is a different position, so it must match bit for bit.
void expectSameSingle(float got, float expected) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
      << std::setprecision(9) << got << " instead of " << expected;
}

// Each case must report its expected position.
void expectReported(const std::vector<PointerCase>& cases) {
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ScalePoint> got =
        pointerToScale(viewerLayout(), c.clientColumn, c.clientRow, c.captured);
    ASSERT_TRUE(got.has_value());
    expectSameSingle(got->x, c.expected->x);
    expectSameSingle(got->y, c.expected->y);
  }
}

TEST(PointerToScaleTest, ReportsDrawingAreaPixelsInScaleUnits) {
  const std::vector<PointerCase> cases = {
      {"top-left drawing pixel", 2, 2, false, ScalePoint{0.0f, 0.0f}},
      {"one row lower", 2, 3, false, ScalePoint{0.0f, 0.0390625f}},
      {"one column right", 3, 2, false, ScalePoint{0.0146773234f, 0.0f}},
      {"bottom-right visible pixel", 1015, 735, false, ScalePoint{14.868129f, 28.6328125f}},
      {"last drawing row, below the window", 2, 765, false, ScalePoint{0.0f, 29.8046875f}},
      {"top-left drawing pixel, captured", 2, 2, true, ScalePoint{0.0f, 0.0f}},
  };
  expectReported(cases);
}

// The x scale's width, 14.882806 as a single, is 15605753 / 2^20, so drawing column c
// must report the single nearest to c x 15605753 / (2^20 x 1014); these were rounded by
// hand from the exact fractions. The y scale's 29.84375 over 764 rows is exactly 5/128
// a row.
TEST(PointerToScaleTest, ColumnsAndRowsLandOnTheirExactSingles) {
  struct Case {
    int pixel;       // from the drawing area's top-left
    float expected;  // the exact single
  };
  const Case columns[] = {
      {0, 0.0f},
      {1, 0.0146773234f},   // 1969957 / 2^27
      {2, 0.0293546468f},   // 1969957 / 2^26
      {3, 0.0440319702f},   // 5909871 / 2^27
      {100, 1.46773231f},   // 12312231 / 2^23
      {253, 3.71336269f},   // 3893743 / 2^20
      {507, 7.44140291f},   // 15605753 / 2^21, half the width
      {760, 11.1547661f},   // 2924155 / 2^18
      {1000, 14.6773233f},  // 15390289 / 2^20
      {1012, 14.8534508f},  // 3893743 / 2^18
      {1013, 14.8681288f},  // 15590363 / 2^20, the last column
  };
  for (const Case& c : columns) {
    SCOPED_TRACE("column " + std::to_string(c.pixel));
    const std::optional<ScalePoint> got = pointerToScale(viewerLayout(), 2 + c.pixel, 2, false);
    ASSERT_TRUE(got.has_value());
    expectSameSingle(got->x, c.expected);
    expectSameSingle(got->y, 0.0f);
  }
  const Case rows[] = {
      {0, 0.0f},         {1, 0.0390625f},  {2, 0.078125f},     {97, 3.7890625f},
      {382, 14.921875f}, {500, 19.53125f}, {733, 28.6328125f}, {763, 29.8046875f},
  };
  for (const Case& c : rows) {
    SCOPED_TRACE("row " + std::to_string(c.pixel));
    const std::optional<ScalePoint> got = pointerToScale(viewerLayout(), 2, 2 + c.pixel, false);
    ASSERT_TRUE(got.has_value());
    expectSameSingle(got->x, 0.0f);
    expectSameSingle(got->y, c.expected);
  }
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
      {"outer border corner", 0, 0, true, ScalePoint{-0.0293546468f, -0.078125f}},
      {"left of the window", -8, 12, true, ScalePoint{-0.146773234f, 0.390625f}},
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
