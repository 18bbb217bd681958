// GoogleTest first: Xlib defines None, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include "viewer/runtime/x11/window_painter.h"

#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tests/unit/x11/test_display.h"
#include "viewer/dulvo_kidney_layout.h"

namespace viewer::runtime::x11 {
namespace {

constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kDarkShadow = 0x404040;
constexpr std::uint32_t kFace = 0xD4D0C8;

// The main window's: a 1018 x 768 picture area at the client area's top-left, with a
// two-pixel sunken border.
const PixelGeometry kGeometry = pixelGeometry(dulvoKidneyLayout());

std::uint32_t telltale(int x, int y) { return static_cast<std::uint32_t>((x << 10) | y) & 0xFFFFFFU; }

// A 1024 x 768 picture whose every pixel tells where it came from, its pixels in `memory`.
PictureRef telltalePicture(std::pmr::memory_resource* memory) {
  Picture picture{1024, 768, std::pmr::vector<std::uint32_t>(memory)};
  picture.pixels.reserve(std::size_t{1024} * 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) picture.pixels.push_back(telltale(x, y));
  }
  return std::make_shared<const Picture>(std::move(picture));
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
    const PictureRef picture = telltalePicture(source.memory);
    EXPECT_EQ(shared.segmentAt(picture->pixels.data()).has_value(), source.sharedExpected);
    WindowPainter painter(display, window.id(), kGeometry, &shared);
    painter.paintAll(picture, 1024, 768);
    EXPECT_TRUE(painter.sharesMemory()) << "a local server takes shared memory";
    struct Case {
      std::string where;
      int x;
      int y;
      std::uint32_t expected;
    };
    const Case cases[] = {
        {"outer border, top-left", 0, 0, kShadow},
        {"inner border, top-left", 1, 1, kDarkShadow},
        {"outer border, top-right corner (lit)", 1017, 0, kHighlight},
        {"outer border, bottom", 500, 767, kHighlight},
        {"inner border, right", 1016, 400, kFace},
        {"drawing area's first pixel: the picture's first", 2, 2, telltale(0, 0)},
        {"one row lower", 2, 3, telltale(0, 1)},
        {"drawing area's last pixel: picture column 1013, row 763", 1015, 765, telltale(1013, 763)},
        {"right of the picture area", 1020, 10, kFace},
        {"right of the picture area, at the bottom", 1023, 767, kFace},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.where);
      EXPECT_EQ(window.pixelAt(c.x, c.y), c.expected) << std::hex << "got " << window.pixelAt(c.x, c.y);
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
  const PictureRef first = telltalePicture(&shared);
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
