// Real-window tests of the viewer's keys and mouse: XTest input through xdotool on a
// private X server, and the frames on screen told apart pixel for pixel.
//
// The viewer handles input only between two passes of its loop, and at the start pace a
// pass lasts a second, so every check polls the screen until the expected frames show
// and compares the whole sequence of frames seen, never how long they took; the one
// exception is the pace test, where a ratio of speeds is the point.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/built_in_frames.h"
#include "tests/support/polling.h"
#include "tests/support/probe_layout.h"
#include "tests/support/program_under_test.h"
#include "tests/e2e/viewer_on_screen.h"
#include "tests/support/screen_capture.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using viewer::runtime::Picture;

constexpr int kFrameCount = 24;

// The part of the picture area's drawing area that the window shows, on the screen.
const ScreenRect kDrawingArea = viewer::runtime::pixelGeometry(probeLayout()).visibleDrawingArea();
// A band of drawing-area rows through the middle of the mechanism, where every frame
// differs from every other: reading it takes a fraction of a whole screenshot's time.
const ScreenRect kMiddleBand{kDrawingArea.left, kDrawingArea.top + 360, kDrawingArea.width, 8};

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// Off the window: no motion reaches the viewer, so the start pace holds.
constexpr ScreenPoint kOffTheWindow{1023, 767};
// On the picture area's border: a click there counts, a motion there sets no pace.
constexpr ScreenPoint kOnTheBorder{4, 30};
// Drawing-area pixels and the pace count each sets.
constexpr ScreenPoint kTopLeftPixel{5, 31};          // 0
constexpr ScreenPoint kBottomRightPixel{1018, 764};  // about 12,772
constexpr ScreenPoint kMiddlePixel{505, 331};        // about 2,600, with room above and below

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

// The part of each frame that `area` of the screen shows; `area` lies in the drawing area.
std::vector<Picture> cropFrames(const ScreenRect& area) {
  std::vector<Picture> crops;
  for (const Picture& frame : builtInFramePictures()) {
    Picture crop{area.width, area.height, {}};
    for (int row = 0; row < area.height; ++row) {
      const int top = area.top - kDrawingArea.top + row;
      const auto start = frame.pixels.begin() + static_cast<long>(top) * frame.width +
                         (area.left - kDrawingArea.left);
      crop.pixels.insert(crop.pixels.end(), start, start + area.width);
    }
    crops.push_back(std::move(crop));
  }
  return crops;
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

// The window stays where the viewer puts it under openbox, so each check reads the
// screen at the drawing area's place there, and a window gone shows no frame.
class DulvoKidneyControlsTest : public ViewerOnScreenTest {
 protected:
  // Parks the pointer at `pointer`, starts the viewer and waits until its loop has
  // begun, showing a frame other than frame 0; returns whether it did.
  bool startViewerAt(ScreenPoint pointer) {
    moveTo(pointer);
    if (startViewer({}, {}, /*pointerAway=*/false) == None) return false;
    const auto loopBegun = [](const std::vector<int>& frames) {
      return !frames.empty() && frames.back() != 0;
    };
    const std::vector<int> seen = framesUntil({}, loopBegun);
    EXPECT_TRUE(loopBegun(seen)) << "the loop never began; saw " << describe(seen) << "\n"
                                 << viewer_->errors();
    return loopBegun(seen);
  }

  void moveTo(ScreenPoint point) {
    xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y)});
  }

  void press(const std::string& keysym) { xdotool({"key", keysym}); }

  std::optional<int> frameOnScreen() const {
    return builtInFrames().match(captureScreen(session_->display(), kDrawingArea));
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

  // The frames shown from `from` on until `target` shows.
  std::vector<int> framesUntilShown(int from, int target) const {
    return framesUntil({from},
                       [target](const std::vector<int>& seen) { return seen.back() == target; });
  }

  // The first `count` frames shown from `from` on, `from` included.
  std::vector<int> firstFrames(int from, std::size_t count) const {
    return framesUntil({from},
                       [count](const std::vector<int>& seen) { return seen.size() >= count; });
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

  // The first `count` frames the middle band shows, each once, read as fast as the band
  // can be read.
  std::vector<int> bandFramesUntil(std::size_t count) const {
    std::vector<int> seen;
    waitUntil(
        [&] {
          for (int shot = 0; shot < 100 && seen.size() < count; ++shot) {
            const std::optional<int> frame =
                middleBands().match(captureScreen(session_->display(), kMiddleBand));
            if (frame && (seen.empty() || seen.back() != *frame)) seen.push_back(*frame);
          }
          return seen.size() >= count;
        },
        kFramesTimeout);
    return seen;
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

  // Frames shown a second over `time`, from every screenshot of the middle band: exact
  // while no two screenshots are a whole turn of 24 frames apart.
  double framesASecond(milliseconds time) const {
    const Clock::time_point start = Clock::now();
    int advanced = 0;
    std::optional<int> last;
    while (Clock::now() - start < time) {
      const std::optional<int> frame =
          middleBands().match(captureScreen(session_->display(), kMiddleBand));
      if (!frame) continue;
      if (last) advanced += wrapFrame(*frame - *last);
      last = frame;
    }
    return advanced / std::chrono::duration<double>(Clock::now() - start).count();
  }
};

TEST_F(DulvoKidneyControlsTest, SlashInStartUpPlayPausesAndHoldsTheFrame) {
  ASSERT_TRUE(startViewerAt(kOffTheWindow));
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
  ASSERT_TRUE(startViewerAt(kOffTheWindow));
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
  ASSERT_TRUE(startViewerAt(kOffTheWindow));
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
      {"Ctrl+[, which types Esc", {"key", "ctrl+bracketleft"}},
      {"double-click on the picture", {"click", "--repeat", "2", "--delay", "120", "1"}},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(startViewerAt(kOnTheBorder));
    xdotool(c.input);
    const std::optional<ExitResult> result = viewer_->waitForExit(kReactionTimeout);
    ASSERT_TRUE(result.has_value()) << "still running";
    EXPECT_TRUE(result->exited) << "killed by signal " << result->signal;
    EXPECT_EQ(result->status, 0) << viewer_->errors();
    // The window manager takes the window's frame down a moment after the program ends.
    EXPECT_TRUE(waitUntil([&] { return !frameOnScreen().has_value(); }, kReactionTimeout))
        << "a frame is still on screen";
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
  ASSERT_TRUE(startViewerAt(kOffTheWindow));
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
  EXPECT_GE(topLeft, 3.0 * bottomRight) << "frames a second: " << topLeft << " at the top left, "
                                        << bottomRight << " at the bottom right";
  // No pass can be shorter than its count; ten percent for the reading's own error.
  // At the bottom right no gap between screenshots spans 24 frames, so every screenshot
  // counts, without that bias.
  EXPECT_LE(rates[0].allShots, 1.1 * 1e6 / kBottomRightCountMicroseconds);
  EXPECT_GT(rates[0].allShots, 0.0) << "play stopped";
}

struct ScrubMotion {
  const char* name;
  int dx;    // pixels right
  int dy;    // pixels down
  int step;  // frames moved
};

TEST_F(DulvoKidneyControlsTest, AfterAClickEachMotionDownStepsForwardAndEachMotionUpStepsBack) {
  ASSERT_TRUE(startViewerAt(kOffTheWindow));
  // A quick pace first, so that each motion is read within milliseconds.
  moveTo(kMiddlePixel);
  std::optional<int> held = pauseStartUpPlay();
  ASSERT_TRUE(held.has_value());
  int frame = *held;
  xdotool({"click", "1"});
  const ScrubMotion motions[] = {
      {"down", 0, 12, 1},
      {"down again", 0, 12, 1},
      {"level, to the right", 15, 0, 1},
      {"up", 0, -12, -1},
      {"up again", 0, -12, -1},
      {"up a third time", 0, -12, -1},
      {"down after up", -15, 12, 1},
  };
  for (const ScrubMotion& motion : motions) {
    SCOPED_TRACE(std::string(motion.name) + " from frame " + std::to_string(frame));
    const int next = wrapFrame(frame + motion.step);
    // One motion at a time, each waited for on screen: the pace a hand moves at.
    xdotool({"mousemove_relative", "--", std::to_string(motion.dx), std::to_string(motion.dy)});
    ASSERT_EQ(framesUntilShown(frame, next), (std::vector<int>{frame, next}));
    frame = next;
  }
  const std::optional<std::vector<int>> later = framesUntilHeld(frame);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(*later, std::vector<int>{frame}) << "a motion started play";
}

TEST_F(DulvoKidneyControlsTest, TwoClicksFurtherApartThanTheDoubleClickTimeNeverQuit) {
  // On the border the clicks count but set no pace: every pass lasts a second.
  ASSERT_TRUE(startViewerAt(kOnTheBorder));
  // Both clicks land in one pass when the first follows a frame change closely; that is
  // checked, and tried again on a later pass should the machine have been too slow.
  bool onePass = false;
  int frame = 1;
  for (int attempt = 1; attempt <= 5 && !onePass; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    const std::vector<int> change = firstFrames(frame, 2);
    ASSERT_EQ(change.size(), 2U) << "play stopped";
    frame = change.back();
    // 700 ms apart: longer than the 500 ms double-click time, shorter than a pass. (With
    // --repeat, xdotool would wait its delay after the last click too.)
    xdotool({"click", "1", "sleep", "0.7", "click", "1"});
    onePass = frameOnScreen() == frame;
    // The next frame shows after the pump that read both clicks.
    const std::vector<int> next = firstFrames(frame, 2);
    const std::optional<ExitResult> ended = viewer_->waitForExit(milliseconds(0));
    ASSERT_FALSE(ended.has_value())
        << "two clicks 700 ms apart, " << (onePass ? "both in the pass" : "in two passes")
        << " showing frame " << frame << ", ended the program with status " << ended->status;
    // Scrub mode entered and left: start-up play goes on at the start pace.
    ASSERT_EQ(next, (std::vector<int>{frame, wrapFrame(frame + 1)}));
    frame = next.back();
  }
  ASSERT_TRUE(onePass) << "no two clicks landed in one pass";
  // Back in speed mode a motion sets a quick pace and play goes on; in scrub mode it would
  // step one frame and stop.
  moveTo(kMiddlePixel);
  const std::vector<int> seen =
      framesUntil({}, [](const std::vector<int>& frames) { return frames.size() >= 30; });
  EXPECT_GE(seen.size(), 30U) << "play stopped after the motion: " << describe(seen);
  EXPECT_FALSE(viewer_->waitForExit(milliseconds(0)).has_value()) << "the program ended";
}

struct DirectionCase {
  const char* name;
  const char* keysym;  // the play key, as xdotool names it
  int direction;       // +1 forwards, -1 backwards
};

TEST_F(DulvoKidneyControlsTest, InScrubModeTheFirstMotionStopsPlayAndLeavingResumesIt) {
  const DirectionCase cases[] = {
      {"forward play", "plus", 1},
      {"reverse play", "minus", -1},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // On the border the click counts but sets no pace: play stays at a frame a second.
    ASSERT_TRUE(startViewerAt(kOnTheBorder));
    press(c.keysym);
    const std::vector<int> played = framesUntil({}, [&c](const std::vector<int>& seen) {
      const std::size_t n = seen.size();
      return n >= 3 && seen[n - 1] == wrapFrame(seen[n - 2] + c.direction) &&
             seen[n - 2] == wrapFrame(seen[n - 3] + c.direction);
    });
    ASSERT_GE(played.size(), 3U) << describe(played);
    xdotool({"click", "1"});
    // Entering scrub mode alone leaves play running.
    const int before = played.back();
    ASSERT_EQ(firstFrames(before, 2), (std::vector<int>{before, wrapFrame(before + c.direction)}));

    moveTo(kMiddlePixel);
    const std::optional<int> reached = frameOnScreen();
    ASSERT_TRUE(reached.has_value());
    const std::optional<std::vector<int>> stopped = framesUntilHeld(*reached);
    ASSERT_TRUE(stopped.has_value());
    // The pass that reads the motion may have begun just before it came, so play may still
    // show one more frame; a step against it would mean the motion stepped.
    const std::vector<int> oneMore{*reached, wrapFrame(*reached + c.direction)};
    EXPECT_TRUE(*stopped == std::vector<int>{*reached} || *stopped == oneMore)
        << "after the first motion: " << describe(*stopped);
    const int held = stopped->back();
    xdotool({"mousemove_relative", "--", "0", "12"});
    ASSERT_EQ(framesUntilShown(held, wrapFrame(held + 1)),
              (std::vector<int>{held, wrapFrame(held + 1)}))
        << "the second motion, down";

    // Leaving scrub mode resumes the play saved on entering, at the scrub pace of 10 ms a
    // pass: the band shows nearly every frame, and a long stall of the test makes a bigger
    // jump, never one frame the wrong way.
    xdotool({"click", "1"});
    const std::vector<int> resumed = bandFramesUntil(41);
    int along = 0;
    int against = 0;
    for (std::size_t i = 1; i < resumed.size(); ++i) {
      const int step = wrapFrame(resumed[i] - resumed[i - 1]);
      along += step == wrapFrame(c.direction) ? 1 : 0;
      against += step == wrapFrame(-c.direction) ? 1 : 0;
    }
    EXPECT_GE(along, 20) << "after leaving scrub mode: " << describe(resumed);
    EXPECT_EQ(against, 0) << "after leaving scrub mode: " << describe(resumed);
    viewer_.reset();
  }
}

// Pointer motion through XTest over two middle pixels, as fast as the server takes it,
// from a connection of its own, until the flood is dropped. Each motion sets a pace of
// about 2.6 ms a pass.
class MotionFlood {
 public:
  explicit MotionFlood(const std::string& displayName)
      : display_(XOpenDisplay(displayName.c_str())), sender_([this] { send(); }) {}
  ~MotionFlood() {
    stop_ = true;
    sender_.join();
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  MotionFlood(const MotionFlood&) = delete;
  MotionFlood& operator=(const MotionFlood&) = delete;

  bool connected() const { return display_ != nullptr; }

 private:
  void send() {
    if (display_ == nullptr) return;
    for (long motion = 0; !stop_; ++motion) {
      XTestFakeMotionEvent(display_, 0, kMiddlePixel.x + static_cast<int>(motion % 2),
                           kMiddlePixel.y, CurrentTime);
    }
    XSync(display_, False);
  }

  Display* display_;
  std::atomic<bool> stop_{false};
  std::thread sender_;
};

// A pump takes only the events waiting as it starts: a stream of motion that never
// stops must not keep the loop from showing frames. (It slows the loop, as every motion
// runs its procedure, but by a fraction, not a thousandfold.)
TEST_F(DulvoKidneyControlsTest, AFloodOfPointerMotionSlowsPlayByAFractionOnly) {
  ASSERT_TRUE(startViewerAt(kOffTheWindow));
  moveTo(kMiddlePixel);
  // The pass under way still has the start pace; two frame changes later the fast one holds.
  const std::optional<int> before = frameOnScreen();
  ASSERT_TRUE(before.has_value());
  ASSERT_EQ(firstFrames(*before, 3).size(), 3U);
  const double calm = framesASecond(milliseconds(1000));
  double flooded = 0;
  {
    MotionFlood flood(session_->displayName());
    ASSERT_TRUE(flood.connected());
    std::this_thread::sleep_for(milliseconds(200));
    flooded = framesASecond(milliseconds(1000));
  }
  EXPECT_GT(calm, 0.0) << "play stopped";
  // Every motion runs its procedure, and a backend may read its display until it is
  // quiet before a pump hands anything out (SDL does): a quarter of the calm pace
  // leaves room for that, where a pump that took each motion as it came showed a frame
  // a second or none.
  EXPECT_GE(flooded, calm / 4) << "frames a second: " << calm << " alone, " << flooded
                               << " under a flood of motion";
}

}  // namespace
}  // namespace e2e
