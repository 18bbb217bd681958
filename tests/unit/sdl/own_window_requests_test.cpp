// The SDL window's own requests, which SDL makes on its own connection and whose X errors
// arrive after the calls, told apart by serial as the native program's are. On a private
// Xvfb with no window manager.
// GoogleTest first: Xlib defines None, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/support/x_windows.h"
#include "tests/unit/painted_window.h"
#include "tests/unit/sdl/window_on_test_display.h"
#include "viewer/runtime/runtime_error.h"

namespace viewer::runtime::sdl {
namespace {

// The message of the RuntimeError that throwIfFailed raises once SDL's connection has
// made a round trip (a look at the window's place), or nothing when it raises none.
std::string failureAfterRoundTrip(SdlWindow& window) {
  window.lookAtPlacement();
  try {
    window.throwIfFailed();
  } catch (const RuntimeError& error) {
    return error.what();
  }
  return "";
}

TEST(SdlOwnRequestsTest, APicturePutToAWindowThatIsGoneFailsAsShowingThePicture) {
  Display* display = sdlOnTestDisplay();
  ASSERT_NE(display, nullptr);
  WindowOnTestDisplay opened;
  SdlWindow& window = opened.window;
  const FormLayout& layout = opened.layout;
  const PictureRef picture = std::make_shared<const Picture>(painted::telltalePicture());
  window.paintPicture(picture);
  EXPECT_EQ(failureAfterRoundTrip(window), "") << "the window is still there";

  // Destroyed behind SDL's back, so that the next put fails: the program's own request.
  const std::optional<Window> shown = testkit::findWindowByTitle(display, layout.caption);
  ASSERT_TRUE(shown.has_value());
  XDestroyWindow(display, *shown);
  XSync(display, False);
  window.paintPicture(std::make_shared<const Picture>(painted::telltalePicture()));
  const std::string failure = failureAfterRoundTrip(window);
  EXPECT_EQ(failure.rfind("Picture1 could not show its picture: Bad", 0), 0U) << failure;
  // The look at the window's place failed too, on a window that is gone: not a request
  // that must not fail, so it is not told.
  EXPECT_EQ(failureAfterRoundTrip(window), "") << "a failure is told once";
}

}  // namespace
}  // namespace viewer::runtime::sdl
