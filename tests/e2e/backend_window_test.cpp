/*
 * Runs the backend probe on a real X display and checks from outside, through window properties,
 * screen pixels and exit results, how its window is placed, drawn and closed. The window tests
 * call startProbe first, since it fills window_, picturePaths_ and probe_, and then query the
 * session's display. What the program draws is polled for until kReactionTimeout, because drawing
 * goes on after the probe has printed "Shown". Tests that loop drop the probe at the end of each
 * round, so the next round starts a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/backend_probe_fixture.h"
#include "tests/support/jpeg_codec.h"
#include "tests/support/polling.h"
#include "tests/support/screen_capture.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;
namespace {

TEST_F(BackendProbeTest, ClientAreaLandsAtItsLayoutPlaceWithAndWithoutWindowManager) {
  for (const bool withWindowManager : {true, false}) {
    SCOPED_TRACE(withWindowManager ? "under openbox" : "without a window manager");
    restartSession(withWindowManager);
    startProbe();
    const ScreenRect client = clientArea(session_->display(), window_);
    EXPECT_EQ(client.left, kClientLeft);
    EXPECT_EQ(client.top, kClientTop);
    EXPECT_EQ(client.width, 1018);
    EXPECT_EQ(client.height, 736);
    // The probe must be gone before the next round restarts the session its window is on.
    probe_.reset();
  }
}

TEST_F(BackendProbeTest, WindowPropertiesAskForAFixedDialogFrame) {
  startProbe();
  Display* display = session_->display();
  const std::string caption = probeLayout().caption;
  EXPECT_EQ(windowTitle(display, window_, "_NET_WM_NAME"), caption);
  EXPECT_EQ(windowTitle(display, window_, "WM_NAME"), caption);

  const auto motif = longsProperty(display, window_, "_MOTIF_WM_HINTS");
  ASSERT_TRUE(motif.has_value());
  ASSERT_GE(motif->size(), 3u);
  // The property holds flags, functions and decorations in that order. Bit 1 of the last two means
  // "all except the bits listed", so it must be clear for the other bits to count as grants.
  // Functions of 36 (move 4, close 32) would pass: 36 & 1 and 36 & 26 are 0, and 36 & 32 is not.
  const long flags = (*motif)[0];
  const long functions = (*motif)[1];
  const long decorations = (*motif)[2];
  EXPECT_EQ(flags & 3, 3) << "functions and decorations must both be given";
  EXPECT_EQ(functions & 1, 0) << "no 'all functions' bit";
  EXPECT_EQ(functions & (2 | 8 | 16), 0) << "no resize, minimize or maximize";
  EXPECT_NE(functions & 32, 0) << "close allowed";
  EXPECT_EQ(decorations & (1 | 16 | 32 | 64), 0) << "no menu icon, minimize or maximize box";
  EXPECT_NE(decorations & 8, 0) << "a title bar";

  const XSizeHints hints = normalHints(display, window_);
  // The sizes mean something only when their flags are set. Equal minimum and maximum sizes are
  // what tell a window manager that the window cannot be resized.
  ASSERT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
  EXPECT_EQ(hints.min_width, 1018);
  EXPECT_EQ(hints.min_height, 736);
  EXPECT_EQ(hints.max_width, 1018);
  EXPECT_EQ(hints.max_height, 736);
}

TEST_F(BackendProbeTest, DrawsThePictureClippedInsideASunkenBorder) {
  startProbe();
  std::vector<viewer::runtime::Picture> frames;
  for (const std::string& path : picturePaths_) frames.push_back(decodeJpegFile(path));
  const FrameMatcher matcher(std::move(frames));
  const ScreenRect drawing = viewer::runtime::pixelGeometry(probeLayout()).visibleDrawingArea();
  std::optional<int> shown;
  const auto shows = [&](int frame) {
    // An empty match never equals a frame number, so a half-drawn screen just leads to another
    // look.
    return waitUntil([&] { return (shown = matcher.match(captureScreen(session_->display(), drawing))) == frame; },
                     kReactionTimeout);
  };
  EXPECT_TRUE(shows(0)) << "first picture not on screen pixel for pixel";

  struct BorderPixel {
    const char* name;
    int column;  // in the client area
    int row;
    std::uint32_t color;
  };
  // There is no bottom edge here: the client area ends at row 735, screen row 764, which still
  // belongs to the drawing area. Column 1017 is the last of the 1018 client columns.
  const BorderPixel border[] = {
      {"outer top-left corner, shadow", 0, 0, 0x808080},
      {"outer top, shadow", 500, 0, 0x808080},
      {"outer left, shadow", 0, 400, 0x808080},
      {"outer top-right corner, highlight", 1017, 0, 0xFFFFFF},
      {"outer right, highlight", 1017, 400, 0xFFFFFF},
      {"inner top-left corner, dark shadow", 1, 1, 0x404040},
      {"inner top, dark shadow", 500, 1, 0x404040},
      {"inner left, dark shadow", 1, 400, 0x404040},
      {"inner right, light", 1016, 400, 0xD4D0C8},
      {"inner top-right corner, light", 1016, 1, 0xD4D0C8},
  };
  // Each pixel is read once, without polling, so this has to come after the wait for the first
  // picture.
  for (const BorderPixel& pixel : border) {
    SCOPED_TRACE(pixel.name);
    EXPECT_EQ(screenPixel(session_->display(), kClientLeft + pixel.column, kClientTop + pixel.row),
              pixel.color);
  }

  // The probe starts on picture 0 and a space takes it to (0 + 1) % 2 = 1, so this needs the two
  // pictures startProbe writes by default.
  xdotool({"key", "space"});
  EXPECT_TRUE(shows(1)) << "the next picture did not replace the first";
}

TEST_F(BackendProbeTest, DrawingAreaIsPlainBeforeAnyPicture) {
  startProbe({}, 0);
  // The window is shown before the server has asked for it to be drawn, so the first
  // look may still find the screen's black; what it comes to must be plain grey.
  const ScreenRect drawing = viewer::runtime::pixelGeometry(probeLayout()).visibleDrawingArea();
  // Kept outside the lambda so that a failure can report the count from the last look.
  std::size_t notGrey = 0;
  const bool plain = waitUntil(
      [&] {
        const viewer::runtime::Picture shot = captureScreen(session_->display(), drawing);
        notGrey = static_cast<std::size_t>(
            std::count_if(shot.pixels.begin(), shot.pixels.end(),
                          [](std::uint32_t pixel) { return pixel != 0xD4D0C8u; }));
        return notGrey == 0;
      },
      kReactionTimeout);
  EXPECT_TRUE(plain) << notGrey << " pixels are not the button-face grey";
}

TEST_F(BackendProbeTest, CloseRequestEndsTheProgramAtOnceWithStatusZero) {
  for (const CloseRoute route : {CloseRoute::DeleteWindowMessage, CloseRoute::WindowManagerRequest}) {
    SCOPED_TRACE(route == CloseRoute::DeleteWindowMessage ? "WM_DELETE_WINDOW" : "_NET_CLOSE_WINDOW");
    startProbe();
    // The first route sends the message to the window itself, while the second asks the window
    // manager, which then passes the request on.
    requestClose(session_->display(), window_, route);
    const std::optional<ExitResult> result = probe_->waitForExit(std::chrono::seconds(2));
    ASSERT_TRUE(result.has_value()) << "still running after the close request";
    EXPECT_TRUE(result->exited) << "killed by signal " << result->signal;
    // The probe's loop has no normal end: ProgramEnd carries the status out, and other exceptions
    // return 1, so 0 tells a requested end from a failure.
    EXPECT_EQ(result->status, 0) << probe_->errors();
    probe_.reset();
  }
}

TEST_F(BackendProbeTest, WithoutDisplayEndsWithAClearMessage) {
  const std::string errorPath = workDirectory_ + "/nodisplay.err";
  // startProbe would wait for a window that cannot appear here, so the program is run directly to
  // its end. The error has to reach main's handler, which prints it and returns 1, rather than
  // abort the process.
  const ExitResult result = runToEnd(
      ChildOptions{{probePath()}, {"DISPLAY=:987"}, "/dev/null", errorPath, std::nullopt, {}},
      kReactionTimeout);
  EXPECT_TRUE(result.exited) << "killed by signal " << result.signal;
  EXPECT_NE(result.status, 0);
  const std::string errors = readFile(errorPath);
  EXPECT_NE(errors.find("cannot open the window: no display could be opened"), std::string::npos)
      << errors;
}

}  // namespace
}  // namespace e2e
