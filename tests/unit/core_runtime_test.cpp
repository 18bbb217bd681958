#include "viewer/runtime/core/core_runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewer/dulvo_kidney_layout.h"

namespace viewer::runtime {
namespace {

// A window system that draws nothing until it has put the window up and asked for it to
// be drawn: the Expose of X.
class WindowAwaitingExpose final : public PlatformWindow {
 public:
  void exposeOnNextRead() { exposeDue_ = true; }

  void open(const FormLayout& /*layout*/, const PixelGeometry& /*geometry*/,
            ScreenPoint /*at*/) override {}
  std::optional<PlacementSeen> lookAtPlacement() override { return std::nullopt; }
  void requestClientOrigin(ScreenPoint /*to*/) override {}
  void askManagerForClientOrigin(ScreenPoint /*to*/) override {}
  void paintPicture(const PictureRef& /*picture*/) override {}
  void paintAll(const PictureRef& /*picture*/) override {}
  void readWithoutInput() override {
    if (exposeDue_) news_.needsPaint = true;
    exposeDue_ = false;
  }
  bool nextInput(std::vector<InputEvent>& /*into*/) override { return false; }
  void hide() override {}

 private:
  bool exposeDue_ = false;
};

PictureRef aPicture() { return std::make_shared<const Picture>(Picture{}); }

// Steps on the window: "picture" sets a new picture, "expose" brings the window system's
// request to draw it, read at the next keep-alive.
struct OnScreenCase {
  std::string name;
  std::vector<std::string> steps;
  bool onScreen;
};

class PictureOnScreenTest : public ::testing::TestWithParam<OnScreenCase> {};

TEST_P(PictureOnScreenTest, OnlyOnceTheWindowWasDrawnOnRequestWithThePictureSetLast) {
  auto owned = std::make_unique<WindowAwaitingExpose>();
  WindowAwaitingExpose& window = *owned;
  CoreRuntime runtime(std::move(owned));
  runtime.showWindow(dulvoKidneyLayout());
  for (const std::string& step : GetParam().steps) {
    if (step == "picture") runtime.setPicture(aPicture());
    if (step == "expose") window.exposeOnNextRead();
    runtime.keepWindowAlive();
  }
  EXPECT_EQ(runtime.pictureOnScreen(), GetParam().onScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PictureOnScreenTest,
    ::testing::Values(OnScreenCase{"nothing_yet", {}, false},
                      OnScreenCase{"a_picture_before_the_window_is_drawn", {"picture"}, false},
                      OnScreenCase{"drawn_with_no_picture", {"expose"}, false},
                      OnScreenCase{"a_picture_then_drawn", {"picture", "expose"}, true},
                      OnScreenCase{"drawn_then_a_picture", {"expose", "picture"}, true},
                      OnScreenCase{"a_new_picture_once_drawn", {"picture", "expose", "picture"},
                                   true}),
    [](const ::testing::TestParamInfo<OnScreenCase>& param) { return param.param.name; });

}  // namespace
}  // namespace viewer::runtime
