// GoogleTest first: Xlib defines None, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include "viewer/runtime/x11/window_painter.h"

#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/unit/x11/test_display.h"
#include "tests/unit/painted_window.h"

namespace viewer::runtime::x11 {
namespace {

using namespace painted;  // the expectations every painter is held to

const PixelGeometry kGeometry = mainWindowGeometry();

// The telltale picture with its pixels in `memory`, as the window shares it.
PictureRef telltaleIn(std::pmr::memory_resource* memory) {
  return std::make_shared<const Picture>(telltalePicture(memory));
}

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// A mapped window of `width` x `height` at the screen's top-left, destroyed at the end.
class TestWindow {
 public:
  TestWindow(Display* display, int width, int height)
      : display_(display),
        window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height),
                                    0, 0, 0)) {
    XSelectInput(display, window_, ExposureMask);
    XMapWindow(display, window_);
    XEvent event;
    XWindowEvent(display, window_, ExposureMask, &event);
  }
  ~TestWindow() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  Window id() const { return window_; }
  std::uint32_t pixelAt(int x, int y) const {
    XSync(display_, False);
    const std::unique_ptr<XImage, ImageDeleter> image(XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap));
    return image ? static_cast<std::uint32_t>(XGetPixel(image.get(), 0, 0)) & 0xFFFFFFU : 0xDEADBEEF;
  }

 private:
  Display* display_;
  Window window_ = None;
};

// Whether the picture is shown from shared memory or sent, the window shows the same.
TEST(WindowPainterTest, DrawsThePictureUnscaledInsideASunkenBorderAndFaceColourAround) {
  Display* display = testDisplay();
  ASSERT_NE(display, nullptr);
  SharedPictureMemory shared;
  struct Source {
    std::string name;
    std::pmr::memory_resource* memory;
    bool sharedExpected;
  };
  for (const Source& source : {Source{"shared memory", &shared, true},
                               Source{"ordinary memory", std::pmr::new_delete_resource(), false}}) {
    SCOPED_TRACE(source.name);
    // Wider than the picture area, as after a resize from outside (the screen, which
    // every pixel read must lie on, is 1024 x 768).
    const TestWindow window(display, 1024, 768);
    const PictureRef picture = telltaleIn(source.memory);
    EXPECT_EQ(shared.segmentAt(picture->pixels.data()).has_value(), source.sharedExpected);
    WindowPainter painter(display, window.id(), kGeometry, &shared);
    painter.paintAll(picture, 1024, 768);
    EXPECT_TRUE(painter.sharesMemory()) << "a local server takes shared memory";
    std::vector<ExpectedPixel> cases = pictureAreaWithTelltale();
    cases.push_back({"right of the picture area", 1020, 10, kFace});
    cases.push_back({"right of the picture area, at the bottom", 1023, 767, kFace});
    for (const ExpectedPixel& c : cases) {
      SCOPED_TRACE(c.where);
      EXPECT_EQ(window.pixelAt(c.x, c.y), c.colour) << std::hex << "got " << window.pixelAt(c.x, c.y);
    }
  }
}

TEST(WindowPainterTest, ANewPictureReplacesTheOldAndNoPictureLeavesTheDrawingAreaFaceColour) {
  Display* display = testDisplay();
  ASSERT_NE(display, nullptr);
  SharedPictureMemory shared;
  const TestWindow window(display, 1018, 736);
  WindowPainter painter(display, window.id(), kGeometry, &shared);
  painter.paintAll(nullptr, 1018, 736);
  EXPECT_EQ(window.pixelAt(500, 300), kFace);
  Picture plain{1024, 768, std::pmr::vector<std::uint32_t>(std::size_t{1024} * 768, 0x123456, &shared)};
  const PictureRef first = telltaleIn(&shared);
  const PictureRef second = std::make_shared<const Picture>(std::move(plain));
  painter.paintPicture(first, 1018, 736);
  EXPECT_EQ(window.pixelAt(500, 300), telltale(498, 298));
  painter.paintPicture(second, 1018, 736);
  EXPECT_EQ(window.pixelAt(500, 300), 0x123456U);
  painter.paintPicture(first, 1018, 736);
  EXPECT_EQ(window.pixelAt(500, 300), telltale(498, 298)) << "an image made once serves again";
  EXPECT_EQ(window.pixelAt(0, 0), kShadow) << "the border stays";
}

}  // namespace
}  // namespace viewer::runtime::x11
