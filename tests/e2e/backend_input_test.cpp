#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/backend_probe_fixture.h"
#include "tests/support/polling.h"

namespace e2e {

// The real-window toolkit shared with the unit tests and benchmarks.
using namespace testkit;
namespace {

struct KeyCase {
  const char* keysym;  // as xdotool names it
  int code;            // KeyAscii expected
};

TEST_F(BackendProbeTest, KeysArriveWithoutAClickAsSingleByteCodes) {
  startProbe();
  waitForKeyboardFocus();
  const KeyCase keys[] = {
      {"Escape", 27}, {"Return", 13}, {"Tab", 9},         {"BackSpace", 8}, {"plus", 43},
      {"a", 97},      {"shift+a", 65}, {"eacute", 233},   {"EuroSign", 63},
  };
  int seen = 0;
  for (const KeyCase& key : keys) {
    SCOPED_TRACE(key.keysym);
    // Keysyms missing from the server's keymap are mapped in by xdotool for the moment of
    // the key; the delay keeps that mapping until the program has looked the key up.
    xdotool({"key", "--delay", "300", key.keysym});
    const std::string expected = "KeyPress " + std::to_string(key.code);
    ASSERT_TRUE(waitUntil([&] { return static_cast<int>(events().size()) > seen; }, kReactionTimeout));
    EXPECT_EQ(events().at(static_cast<std::size_t>(seen)), expected);
    seen = static_cast<int>(events().size());
  }
}

// A MouseMove line's fields.
struct Motion {
  int button = -1;
  int shift = -1;
  float x = 0;
  float y = 0;
};

std::optional<Motion> parseMotion(const std::string& line) {
  // A stream fails on an out-of-range number, where sscanf's behaviour is undefined.
  std::istringstream fields(line);
  std::string word;
  Motion m;
  if (!(fields >> word >> m.button >> m.shift >> m.x >> m.y) || word != "MouseMove") {
    return std::nullopt;
  }
  return m;
}

struct MotionCase {
  const char* name;
  int screenX;
  int screenY;
  std::optional<Motion> expected;  // nothing: no report over the border
};

TEST_F(BackendProbeTest, PointerMotionReportsScaleUnitsOverTheDrawingAreaOnly) {
  startProbe();
  const MotionCase cases[] = {
      {"top-left drawing pixel", 5, 31, Motion{0, 0, 0.0f, 0.0f}},
      {"one pixel right and down", 6, 32, Motion{0, 0, 0.0146773f, 0.0390625f}},
      {"bottom-right visible pixel", 1018, 764, Motion{0, 0, 14.868129f, 28.6328125f}},
      {"inner border line", 4, 300, std::nullopt},
      {"outer border corner", 3, 29, std::nullopt},
      {"right border", 1019, 300, std::nullopt},
  };
  // Each case ends on a known point, so a report from the case itself cannot hide.
  const MotionCase sentinel{"sentinel", 105, 131, Motion{0, 0, 1.4677323f, 3.90625f}};
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = events().size();
    xdotool({"mousemove", std::to_string(c.screenX), std::to_string(c.screenY), "mousemove",
             std::to_string(sentinel.screenX), std::to_string(sentinel.screenY)});
    ASSERT_TRUE(waitUntil([&] { return events().size() >= before + 1 && parseMotion(events().back()) &&
                                       std::abs(parseMotion(events().back())->x - sentinel.expected->x) < 1e-5f; },
                          kReactionTimeout));
    const std::vector<std::string> lines = events();
    const std::vector<std::string> added(lines.begin() + static_cast<long>(before), lines.end());
    ASSERT_EQ(added.size(), c.expected ? 2u : 1u) << "reports: " << ::testing::PrintToString(added);
    if (!c.expected) continue;
    const std::optional<Motion> got = parseMotion(added.front());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->button, c.expected->button);
    EXPECT_EQ(got->shift, c.expected->shift);
    // The probe prints six significant digits; a pixel is 0.0147 or 0.039 apart.
    EXPECT_NEAR(got->x, c.expected->x, 1e-4);
    EXPECT_NEAR(got->y, c.expected->y, 1e-4);
  }
}

TEST_F(BackendProbeTest, HeldButtonKeepsReportingMotionOutsideTheWindow) {
  startProbe();
  // Step by step, each report awaited: the steps must not all land in one pump, which
  // SDL's capture (taken when it reads the press) would miss.
  const std::vector<std::pair<std::vector<std::string>, std::string>> steps = {
      {{"mousemove", "5", "31"}, "MouseMove 0 0 0 0"},
      // Screen (0, 0) is client (-3, -29): drawing area pixel (-5, -31).
      {{"mousedown", "1", "mousemove", "0", "0"}, "MouseMove 1 0 -0.0733866 -1.21094"},
      // Screen (1020, 31) is client (1017, 2), on the outer border line.
      {{"mousemove", "1020", "31"}, "MouseMove 1 0 14.8975 0"},
      {{"mouseup", "1"}, "Click"},
  };
  for (const auto& [arguments, report] : steps) {
    SCOPED_TRACE(report);
    xdotool(arguments);
    EXPECT_TRUE(waitForLine(*probe_, report)) << ::testing::PrintToString(events());
  }
}

struct ClickCase {
  const char* name;
  std::vector<std::string> probeOptions;
  std::vector<std::string> clicks;  // xdotool arguments
  std::vector<std::string> expected;
};

TEST_F(BackendProbeTest, DoubleClicksAreJudgedByWhenTheUserPressed) {
  const ClickCase cases[] = {
      {"two quick clicks", {}, {"click", "--repeat", "2", "--delay", "80", "1"}, {"Click", "DblClick"}},
      {"three quick clicks", {}, {"click", "--repeat", "3", "--delay", "80", "1"},
       {"Click", "DblClick", "Click"}},
      {"two slow clicks within one long pass", {"--pass-ms", "2000", "--announce-passes"},
       {"click", "1", "sleep", "0.7", "click", "1"}, {"Click", "Click"}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    startProbe(c.probeOptions);
    xdotool({"mousemove", "300", "300"});
    // Start right after a pump, so that a long pass holds every press until it ends.
    const bool longPasses = !c.probeOptions.empty();
    const std::size_t passes = linesOf(probe_->output()).size();
    ASSERT_TRUE(!longPasses || waitUntil([&] { return linesOf(probe_->output()).size() > passes; },
                                         kReactionTimeout));
    const std::size_t before = linesOf(probe_->output()).size();
    xdotool(c.clicks);
    // A key typed after the clicks marks the end of what they caused.
    xdotool({"key", "a"});
    ASSERT_TRUE(waitForLine(*probe_, "KeyPress 97"));
    const std::vector<std::string> lines = linesOf(probe_->output());
    std::vector<std::string> calls;
    for (std::size_t i = before; i < lines.size(); ++i) {
      if (lines[i].rfind("MouseMove", 0) != 0 && lines[i] != "KeyPress 97") calls.push_back(lines[i]);
    }
    if (!longPasses) {
      EXPECT_EQ(calls, c.expected);
    } else {
      // Both presses were read in the same pass: no pass ended between their calls.
      const std::vector<std::string> passEnds = {c.expected.front(), c.expected.back(), "Pass"};
      EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + std::min<long>(3, static_cast<long>(calls.size()))),
                passEnds);
    }
    probe_.reset();
  }
}

// The probe's stamp on a "Count" or "Pump" line, on the monotonic clock this process
// shares with it; nothing for any other line.
std::optional<std::chrono::steady_clock::time_point> stampOf(const std::string& line,
                                                             const std::string& what) {
  if (line.rfind(what + " ", 0) != 0) return std::nullopt;
  return std::chrono::steady_clock::time_point(
      std::chrono::microseconds(std::stoll(line.substr(what.size() + 1))));
}

struct CountedInput {
  const char* name;
  std::vector<std::string> input;  // xdotool arguments
  std::string call;                // the procedure line it makes, or its start
};

// Input that arrives while the runtime counts is only read there: its procedure runs in
// the pump after the count, never inside it, however long the count still has to go.
// A close request alone ends the program at once.
TEST_F(BackendProbeTest, InputDuringACountWaitsForThePumpAfterItButACloseDoesNot) {
  using std::chrono::milliseconds;
  const CountedInput cases[] = {
      {"Esc", {"key", "Escape"}, "KeyPress 27"},
      {"a click", {"click", "1"}, "Click"},
      {"a motion", {"mousemove", "600", "400"}, "MouseMove 0 0 "},
      {"a close request", {}, ""},
  };
  startProbe({"--count", "1000000"});
  waitForKeyboardFocus();
  // The pointer goes over the picture area first, and that motion is reported first.
  xdotool({"mousemove", "500", "300"});
  ASSERT_TRUE(waitUntil(
      [&] {
        const std::vector<std::string> lines = linesOf(probe_->output());
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.rfind("MouseMove", 0) == 0; });
      },
      kReactionTimeout));
  for (const CountedInput& c : cases) {
    SCOPED_TRACE(c.name);
    // The input goes 250 ms into a count whose start the probe stamped.
    std::vector<std::string> lines = linesOf(probe_->output());
    std::size_t countLine = lines.size();
    std::chrono::steady_clock::time_point countStart;
    ASSERT_TRUE(waitUntil(
        [&] {
          lines = linesOf(probe_->output());
          for (std::size_t i = countLine; i < lines.size(); ++i) {
            const auto stamp = stampOf(lines[i], "Count");
            if (stamp && *stamp + milliseconds(240) > std::chrono::steady_clock::now()) {
              countLine = i;
              countStart = *stamp;
              return true;
            }
          }
          return false;
        },
        kReactionTimeout));
    std::this_thread::sleep_until(countStart + milliseconds(250));
    const auto sent = std::chrono::steady_clock::now();
    if (c.input.empty()) {
      requestClose(session_->display(), window_, CloseRoute::DeleteWindowMessage);
      const std::optional<ExitResult> result = probe_->waitForExit(milliseconds(250));
      ASSERT_TRUE(result.has_value()) << "still running 250 ms after the close request";
      EXPECT_TRUE(result->exited && result->status == 0) << probe_->errors();
      lines = linesOf(probe_->output());
      EXPECT_EQ(lines.back().rfind("Count ", 0), 0U) << "the count did not end at once: " << lines.back();
      continue;
    }
    xdotool(c.input);
    std::size_t callLine = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
          lines = linesOf(probe_->output());
          for (std::size_t i = countLine; i < lines.size(); ++i) {
            if (lines[i].rfind(c.call, 0) == 0) callLine = i;
          }
          return callLine != 0;
        },
        kReactionTimeout));
    // The pump that ran the call is the first after the count it arrived in.
    std::size_t pumpLine = countLine;
    while (pumpLine < callLine && !stampOf(lines[pumpLine], "Pump")) ++pumpLine;
    ASSERT_LT(pumpLine, callLine) << "the call ran inside the count: " << lines[callLine];
    const auto pumpStart = *stampOf(lines[pumpLine], "Pump");
    EXPECT_GE(pumpStart - countStart, milliseconds(1000)) << "a count of 1,000,000 ended early";
    EXPECT_GE(pumpStart - sent, milliseconds(450)) << "the call did not wait for the count";
  }
}

}  // namespace
}  // namespace e2e
