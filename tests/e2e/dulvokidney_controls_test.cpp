// Real-window tests of the viewer's keys and mouse: XTest input through xdotool on a
// private X server, and the frames on screen told apart pixel for pixel.
//
// The viewer handles input only between two passes of its loop, and at the start pace a
// pass lasts a second, so every check polls the screen until the expected frames show
// and compares the whole sequence of frames seen, never how long they took; the one
// exception is the pace test, where a ratio of speeds is the point.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/jpeg_codec.h"
#include "tests/e2e/polling.h"
#include "tests/e2e/probe_layout.h"
#include "tests/e2e/real_window_test.h"
#include "tests/e2e/screen_capture.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using viewer::runtime::Picture;

constexpr int kFrameCount = 24;

// The picture area's drawing area, inside its two-pixel border.
constexpr ScreenRect kDrawingArea{5, 31, 1014, 734};
// A band of drawing-area rows through the middle of the mechanism, where every frame
// differs from every other: reading it takes a fraction of a whole screenshot's time.
constexpr ScreenRect kMiddleBand{kDrawingArea.left, kDrawingArea.top + 360, kDrawingArea.width, 8};

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// Off the window: no motion reaches the viewer, so the start pace holds.
constexpr ScreenPoint kOffTheWindow{1023, 767};
// On the picture area's border: a click there counts, a motion there sets no pace.
constexpr ScreenPoint kOnTheBorder{4, 30};
// Drawing-area pixels and the pace count each sets.
constexpr ScreenPoint kTopLeftPixel{5, 31};         // 0
constexpr ScreenPoint kBottomRightPixel{1018, 764};  // about 12,772
constexpr ScreenPoint kMiddlePixel{505, 331};        // about 2,300, with room above and below

// The least a pass lasts at the bottom-right pixel: its count, in microseconds.
constexpr double kBottomRightCountMicroseconds = 14.868129 * 30.0 * 28.6328125;

// A frame held this long at the start pace (one frame a second) is paused, not playing.
constexpr milliseconds kHoldTime{2500};
// How long a check may wait for frames that come at the start pace.
constexpr milliseconds kFramesTimeout{15000};

int wrapFrame(int frame) { return ((frame % kFrameCount) + kFrameCount) % kFrameCount; }

std::string describe(const std::vector<int>& frames) {
  std::string text(1, '[');
  for (const int frame : frames) {
    if (text.size() > 1) text.push_back(' ');
    text.append(std::to_string(frame));
  }
  text.push_back(']');
  return text;
}

// Image1.jpg ... Image24.jpg as the program decodes them, whole.
const std::vector<Picture>& decodedFrames() {
  static const std::vector<Picture> frames = [] {
    std::vector<Picture> decoded;
    for (int i = 1; i <= kFrameCount; ++i) {
      decoded.push_back(
          decodeJpegFile(FRAMES_SOURCE_DIR "/Image" + std::to_string(i) + ".jpg"));
    }
    return decoded;
  }();
  return frames;
}

// The part of each frame that `area` of the screen shows.
std::vector<Picture> cropFrames(const ScreenRect& area) {
  std::vector<Picture> crops;
  for (const Picture& frame : decodedFrames()) {
    Picture crop{area.width, area.height, {}};
    for (int row = area.top - kDrawingArea.top; crop.pixels.size() < static_cast<std::size_t>(area.width * area.height); ++row) {
      const auto start = frame.pixels.begin() + static_cast<long>(row) * frame.width +
                         (area.left - kDrawingArea.left);
      crop.pixels.insert(crop.pixels.end(), start, start + area.width);
    }
    crops.push_back(std::move(crop));
  }
  return crops;
}

const FrameMatcher& wholeFrames() {
  static const FrameMatcher matcher(decodedFrames());
  return matcher;
}

const FrameMatcher& middleBands() {
  static const FrameMatcher matcher(cropFrames(kMiddleBand));
  return matcher;
}

// How fast frames follow one another on screen, in frames a second.
struct PaceReading {
  double closeShots = 0;  // from pairs of screenshots at most a few milliseconds apart
  double allShots = 0;    // from every screenshot: exact only while no gap spans 24 frames
};

class DulvoKidneyControlsTest : public RealWindowTest {
 protected:
  void TearDown() override {
    program_.reset();
    RealWindowTest::TearDown();
  }

  // Parks the pointer at `pointer`, starts the viewer and waits until its loop shows
  // frame 1; returns whether it did.
  bool startViewer(ScreenPoint pointer) {
    moveTo(pointer);
    program_ = startProgram({DULVOKIDNEY_PATH});
    if (waitForWindow(probeLayout().caption) == None) return false;
    const std::vector<int> seen = framesUntil({}, [](const std::vector<int>& frames) {
      return !frames.empty() && frames.back() == 1;
    });
    EXPECT_FALSE(seen.empty() || seen.back() != 1)
        << "the loop never showed frame 1; saw " << describe(seen) << "\n" << program_->errors();
    return !seen.empty() && seen.back() == 1;
  }

  void moveTo(ScreenPoint point) {
    xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y)});
  }

  void press(const std::string& keysym) { xdotool({"key", keysym}); }

  std::optional<int> frameOnScreen() const {
    return wholeFrames().match(captureScreen(session_->display(), kDrawingArea));
  }

  // Polls the screen until `enough` holds for the frames seen, or the time is up; returns
  // `seen` followed by each frame that showed next, each once.
  std::vector<int> framesUntil(std::vector<int> seen,
                               const std::function<bool(const std::vector<int>&)>& enough,
                               milliseconds timeout = kFramesTimeout) const {
    waitUntil(
        [&] {
          const std::optional<int> frame = frameOnScreen();
          if (frame && (seen.empty() || seen.back() != *frame)) seen.push_back(*frame);
          return enough(seen);
        },
        timeout);
    return seen;
  }

  // The frames shown from `from` on until `frame` shows.
  std::vector<int> framesUntilShown(int from, int frame) const {
    return framesUntil({from}, [frame](const std::vector<int>& seen) { return seen.back() == frame; });
  }

  // The first `count` frames shown from `from` on, `from` included.
  std::vector<int> firstFrames(int from, std::size_t count) const {
    return framesUntil({from}, [count](const std::vector<int>& seen) { return seen.size() >= count; });
  }

  // The frames shown from `from` on until one has stayed on screen for kHoldTime; the
  // held one is last. Nothing if no frame held: a screenshot that matches no frame (the
  // window gone) breaks a hold too.
  std::optional<std::vector<int>> framesUntilHeld(int from) const {
    std::vector<int> seen{from};
    Clock::time_point since = Clock::now();
    const bool held = waitUntil(
        [&] {
          const std::optional<int> frame = frameOnScreen();
          const Clock::time_point now = Clock::now();
          if (!frame || *frame != seen.back()) since = now;
          if (frame && *frame != seen.back()) seen.push_back(*frame);
          return frame && now - since >= kHoldTime;
        },
        kFramesTimeout + kHoldTime);
    EXPECT_TRUE(held) << "no frame held; saw " << describe(seen);
    if (!held) return std::nullopt;
    return seen;
  }

  // Types "/" in start-up play, which steps one frame back and pauses; returns the frame
  // it holds.
  std::optional<int> pauseStartUpPlay() {
    const std::optional<int> before = frameOnScreen();
    if (!before) return std::nullopt;
    press("slash");
    const std::optional<std::vector<int>> seen = framesUntilHeld(*before);
    if (!seen) return std::nullopt;
    // Play may show one more frame before the key's pass; that pass then steps back.
    const std::size_t n = seen->size();
    EXPECT_TRUE(n >= 2 && n <= 3 && seen->back() == wrapFrame((*seen)[n - 2] - 1))
        << "start-up play then '/': " << describe(*seen);
    return seen->back();
  }

  // Steps one frame at a time with "." and "/" from the held `frame` to `target`, checking
  // that each key moves exactly one frame.
  bool stepTo(int& frame, int target) {
    while (frame != target) {
      const bool forward = wrapFrame(target - frame) <= kFrameCount / 2;
      const int next = wrapFrame(frame + (forward ? 1 : -1));
      press(forward ? "period" : "slash");
      const std::vector<int> seen = framesUntilShown(frame, next);
      EXPECT_EQ(seen, (std::vector<int>{frame, next})) << (forward ? "'.'" : "'/'");
      if (seen != std::vector<int>{frame, next}) return false;
      frame = next;
    }
    return true;
  }

  // Frames shown a second, read from the middle band for `countedTime` of pairs of
  // screenshots taken close together.
  PaceReading frameRate(milliseconds countedTime) const {
    // A pair further apart could span a whole turn of 24 frames and hide it, which would
    // make fast play look slow.
    constexpr auto kLongestGap = std::chrono::microseconds(4000);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    Clock::duration counted{};
    int advancedInCounted = 0;
    int advanced = 0;
    std::optional<std::pair<Clock::time_point, int>> first;
    std::optional<std::pair<Clock::time_point, int>> last;
    while (counted < countedTime && Clock::now() < deadline) {
      const Clock::time_point now = Clock::now();
      const std::optional<int> frame =
          middleBands().match(captureScreen(session_->display(), kMiddleBand));
      if (!frame) continue;
      if (last) {
        const int step = wrapFrame(*frame - last->second);
        advanced += step;
        if (now - last->first <= kLongestGap) {
          counted += now - last->first;
          advancedInCounted += step;
        }
      }
      last.emplace(now, *frame);
      if (!first) first = last;
    }
    EXPECT_GE(counted, countedTime) << "too few screenshots close together";
    using Seconds = std::chrono::duration<double>;
    const double overall = first ? Seconds(last->first - first->first).count() : 0.0;
    return {advancedInCounted / std::max(Seconds(counted).count(), 1e-3),
            advanced / std::max(overall, 1e-3)};
  }

  std::unique_ptr<ChildProcess> program_;
};

TEST_F(DulvoKidneyControlsTest, SlashInStartUpPlayPausesAndHoldsTheFrame) {
  ASSERT_TRUE(startViewer(kOffTheWindow));
  const std::optional<int> held = pauseStartUpPlay();
  ASSERT_TRUE(held.has_value());
  // Still the same frame, well past a pass at the start pace.
  const std::optional<std::vector<int>> later = framesUntilHeld(*held);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(*later, std::vector<int>{*held});
}

struct StepCase {
  const char* keysym;  // as xdotool names it
  int step;            // frames moved
};

TEST_F(DulvoKidneyControlsTest, WhilePausedEachStepKeyMovesOneFrameAndHoldsIt) {
  ASSERT_TRUE(startViewer(kOffTheWindow));
  std::optional<int> held = pauseStartUpPlay();
  ASSERT_TRUE(held.has_value());
  int frame = *held;
  const StepCase steps[] = {
      {"period", 1}, {"slash", -1}, {"space", 1}, {"asterisk", 1}, {"slash", -1}, {"slash", -1},
  };
  for (const StepCase& step : steps) {
    SCOPED_TRACE(std::string(step.keysym) + " from frame " + std::to_string(frame));
    const int next = wrapFrame(frame + step.step);
    press(step.keysym);
    const std::vector<int> seen = framesUntilShown(frame, next);
    ASSERT_EQ(seen, (std::vector<int>{frame, next}));
    frame = next;
  }
  const std::optional<std::vector<int>> later = framesUntilHeld(frame);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(*later, std::vector<int>{frame}) << "a step key started play";
}

struct PlayCase {
  const char* name;
  const char* keysym;       // as xdotool names it
  int from;                 // the held frame it is typed on
  std::vector<int> played;  // the first frames it shows
};

TEST_F(DulvoKidneyControlsTest, PlayKeysSkipOneFrameThenPlayOnAndSlashHoldsTheFrameReached) {
  ASSERT_TRUE(startViewer(kOffTheWindow));
  const std::optional<int> held = pauseStartUpPlay();
  ASSERT_TRUE(held.has_value());
  int frame = *held;
  const PlayCase cases[] = {
      {"'-' skips back over the wrap, then plays backwards", "minus", 1, {23, 22, 21}},
      {"'+' skips forward over the wrap, then plays forwards", "plus", 22, {0, 1, 2}},
      {"',' plays forwards like '+'", "comma", 5, {7, 8, 9}},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(stepTo(frame, c.from));
    press(c.keysym);
    std::vector<int> expected{c.from};
    expected.insert(expected.end(), c.played.begin(), c.played.end());
    ASSERT_EQ(firstFrames(c.from, expected.size()), expected);

    const int direction = wrapFrame(c.played[1] - c.played[0]) == 1 ? 1 : -1;
    press("slash");
    const std::optional<int> reached = frameOnScreen();
    ASSERT_TRUE(reached.has_value());
    const std::optional<std::vector<int>> seen = framesUntilHeld(*reached);
    ASSERT_TRUE(seen.has_value());
    // The pass that reads the key may have begun just before it came, so play may still
    // show one more frame; a step back would mean '/' did not hold the frame.
    const std::vector<int> oneMore{*reached, wrapFrame(*reached + direction)};
    EXPECT_TRUE(*seen == std::vector<int>{*reached} || *seen == oneMore)
        << "after '/': " << describe(*seen);
    frame = seen->back();
  }
}

struct QuitCase {
  const char* name;
  std::vector<std::string> input;  // xdotool arguments
};

TEST_F(DulvoKidneyControlsTest, EscOrADoubleClickEndsItWithStatusZero) {
  const QuitCase cases[] = {
      {"Esc", {"key", "Escape"}},
      {"double-click on the picture", {"click", "--repeat", "2", "--delay", "120", "1"}},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(startViewer(kOnTheBorder));
    xdotool(c.input);
    const std::optional<ExitResult> result = program_->waitForExit(kReactionTimeout);
    ASSERT_TRUE(result.has_value()) << "still running";
    EXPECT_TRUE(result->exited) << "killed by signal " << result->signal;
    EXPECT_EQ(result->status, 0) << program_->errors();
    EXPECT_FALSE(frameOnScreen().has_value()) << "a frame is still on screen";
  }
}

struct PacePlace {
  const char* name;
  ScreenPoint pointer;
};

TEST_F(DulvoKidneyControlsTest, PointerNearTheTopLeftPlaysFarFasterThanNearTheBottomRight) {
  // The band must tell every frame from every other, or a pace read from it means nothing.
  const std::vector<Picture> bands = cropFrames(kMiddleBand);
  for (int i = 0; i < kFrameCount; ++i) {
    Picture band = bands[static_cast<std::size_t>(i)];
    for (std::uint32_t& pixel : band.pixels) pixel &= 0xFFFFFFu;
    ASSERT_EQ(middleBands().match(band), i) << "the band of frame " << i;
  }
  ASSERT_TRUE(startViewer(kOffTheWindow));
  const PacePlace places[] = {
      {"bottom-right pixel", kBottomRightPixel},
      {"top-left pixel", kTopLeftPixel},
  };
  std::vector<PaceReading> rates;
  for (const PacePlace& place : places) {
    SCOPED_TRACE(place.name);
    moveTo(place.pointer);
    // The pass under way when the pointer moved still has the old pace; two frame changes
    // later the new one holds.
    const std::optional<int> before = frameOnScreen();
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(firstFrames(*before, 3).size(), 3U);
    rates.push_back(frameRate(milliseconds(1500)));
  }
  // Both read the same way, from screenshots close together, so their ratio is fair; the
  // selection has its own bias (a frame change slows the screenshot that sees it).
  const double bottomRight = rates[0].closeShots;
  const double topLeft = rates[1].closeShots;
  // A pass at the bottom right counts about 12.8 ms; at the top left it counts nothing and
  // lasts only as long as showing a frame (well under a millisecond on an idle machine):
  // the margin leaves room for a loaded machine to slow that down several times.
  EXPECT_GE(topLeft, 3.0 * bottomRight)
      << "frames a second: " << topLeft << " at the top left, " << bottomRight
      << " at the bottom right";
  // No pass can be shorter than its count; ten percent for the reading's own error.
  // At the bottom right no gap between screenshots spans 24 frames, so every screenshot
  // counts, without that bias.
  EXPECT_LE(rates[0].allShots, 1.1 * 1e6 / kBottomRightCountMicroseconds);
  EXPECT_GT(rates[0].allShots, 0.0) << "play stopped";
}

}  // namespace
}  // namespace e2e
