#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scripted_viewer.h"

namespace viewer::testing {
namespace {

std::vector<int> range(int first, int count) {
  std::vector<int> frames;
  frames.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    frames.push_back((first + i) % 24);
  }
  return frames;
}

TEST(FormActivateTest, ShowsFrameZeroThenPumpsOnceAfterEachOtherSlot) {
  ScriptedViewer viewer;
  viewer.runPasses(0);
  std::vector<int> holdersInOrder;
  for (int holder = 1; holder <= 24; ++holder) {
    holdersInOrder.push_back(holder);
  }
  EXPECT_EQ(viewer.holders.requested, holdersInOrder);
  EXPECT_EQ(viewer.framesShown(), std::vector<int>{0});
  // Frame 0 is on show before the first pump, and nothing else is shown while loading.
  EXPECT_EQ(viewer.runtime.picturesBeforePump(1), 1U);
  EXPECT_EQ(viewer.runtime.picturesBeforePump(kLoadingPumps), 1U);
  EXPECT_EQ(viewer.runtime.pumps(), kLoadingPumps);
}

// How long each holder keeps decoding, in waits, and what activation must do whatever
// they are: frame 0 up as soon as Image1 is there, then one pump after each later slot
// is stored, and nothing but keeping the window alive while a holder is awaited.
struct DecodingCase {
  const char* name;
  std::map<int, int> decodingFor;  // holder number -> waits before it is ready
};

// The journal that activation must leave, worked out from its steps: wait for a holder
// while it decodes, read it, then show it (slot 0) or pump once (slots 1 to 23). A key
// queued for the first pump follows it.
std::vector<std::string> expectedLoading(const std::map<int, int>& decodingFor, int keyInPump1) {
  std::vector<std::string> journal;
  for (int holder = 1; holder <= 24; ++holder) {
    const auto waits = decodingFor.find(holder);
    for (int w = 0; waits != decodingFor.end() && w < waits->second; ++w) {
      journal.emplace_back("keep-alive");
    }
    journal.push_back("Image" + std::to_string(holder));
    journal.push_back(holder == 1 ? "picture" : "pump " + std::to_string(holder - 1));
    if (holder == 2) journal.push_back("key " + std::to_string(keyInPump1));
  }
  return journal;
}

TEST(FormActivateTest, PumpsOnlyAfterSlotsOneToTwentyThreeHoweverLongFramesDecode) {
  const DecodingCase cases[] = {
      {"every frame at hand", {}},
      {"Image1 late", {{1, 3}}},
      {"Image2 late", {{2, 4}}},
      {"Image1, Image2 and Image24 late", {{1, 2}, {2, 5}, {24, 1}}},
      {"every frame late", [] {
         std::map<int, int> all;
         for (int holder = 1; holder <= 24; ++holder) all[holder] = 2;
         return all;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedViewer viewer;
    viewer.holders.decodingFor = c.decodingFor;
    viewer.holders.onRead = [&viewer](const std::string& holder) { viewer.runtime.note(holder); };
    // Typed before the window is even shown: it must wait for the first pump.
    viewer.at(1, InputEvent::key('-'));
    viewer.runPasses(0);
    EXPECT_EQ(viewer.runtime.journal(), expectedLoading(c.decodingFor, '-'));
    EXPECT_EQ(viewer.runtime.pumps(), 23);
    EXPECT_EQ(viewer.framesShown(), std::vector<int>{0});
  }
}

// The holders hear once, and as soon as a wait or a pump finds it so, that frame 0 is on
// screen: they may hold the other frames back until then.
TEST(FormActivateTest, TellsTheHoldersOnceFrameZeroIsOnScreen) {
  struct Case {
    const char* name;
    std::map<int, int> decodingFor;
    int drawnFromKeepAlive;
    std::vector<std::string> journalStart;
  };
  const Case cases[] = {
      {"drawn at once, Image2 at hand", {}, 0,
       {"Image1", "picture", "Image2", "pump 1", "told", "Image3", "pump 2"}},
      {"drawn at once, Image2 decoding", {{2, 3}}, 0,
       {"Image1", "picture", "keep-alive", "told", "keep-alive", "keep-alive", "Image2"}},
      {"drawn at the second keep-alive", {{2, 3}}, 2,
       {"Image1", "picture", "keep-alive", "keep-alive", "told", "keep-alive", "Image2"}},
      {"Image1 decoding, drawn at once", {{1, 2}}, 0,
       {"keep-alive", "keep-alive", "Image1", "picture", "Image2", "pump 1", "told"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedViewer viewer;
    viewer.holders.decodingFor = c.decodingFor;
    viewer.runtime.drawnFromKeepAlive(c.drawnFromKeepAlive);
    viewer.holders.onRead = [&viewer](const std::string& holder) { viewer.runtime.note(holder); };
    viewer.holders.onFrameZeroOnScreen = [&viewer] { viewer.runtime.note("told"); };
    viewer.runPasses(0);
    const auto& journal = viewer.runtime.journal();
    ASSERT_GE(journal.size(), c.journalStart.size());
    EXPECT_EQ(std::vector<std::string>(journal.begin(),
                                       journal.begin() + static_cast<long>(c.journalStart.size())),
              c.journalStart);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "told"), 1);
  }
}

// A frame that takes long to decode must not keep the window from closing.
TEST(FormActivateTest, ACloseRequestWhileAFrameDecodesEndsTheProgram) {
  ScriptedViewer viewer;
  viewer.holders.decodingFor = {{2, 1'000'000}};
  viewer.runtime.closeWhileKeptAlive(50);
  viewer.runPasses(0);
  EXPECT_TRUE(viewer.ended);
  EXPECT_EQ(viewer.runtime.keepAlives(), 50);
  EXPECT_EQ(viewer.runtime.pumps(), 0);
  EXPECT_EQ(viewer.holders.requested, std::vector<int>{1});
}

// Each slot is stored before its pump: a damaged Image3 fails as slot 2 is stored, so
// the close request waiting for the pump after that slot never runs.
TEST(FormActivateTest, ADamagedHolderFailsBeforeThePumpAfterItsSlot) {
  ScriptedViewer viewer;
  viewer.holders.damaged = {3};
  viewer.closeAt(2);
  try {
    viewer.runPasses(0);
    ADD_FAILURE() << "loading went on past the damaged holder";
  } catch (const runtime::RuntimeError& error) {
    EXPECT_NE(std::string(error.what()).find("Image3"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(viewer.ended);
  EXPECT_EQ(viewer.runtime.pumps(), 1);
  EXPECT_EQ(viewer.holders.requested, (std::vector<int>{1, 2, 3}));
}

TEST(FormActivateTest, StartValuesOverwriteWhatLoadingStoredButNotTheMode) {
  ScriptedViewer viewer;
  viewer.at(3, InputEvent::key('-'));
  viewer.at(5, InputEvent::move(2.0F, 3.0F));
  viewer.at(9, InputEvent::click());
  viewer.runPasses(0);
  EXPECT_TRUE(viewer.state().n.sameAs(1_i));
  EXPECT_TRUE(viewer.state().k.sameAs(Variant::longInteger(1'000'000)));
  EXPECT_TRUE(viewer.state().nm.sameAs(1_i));
}

TEST(PlaybackLoopTest, PlaysFramesOneToTwentyThreeThenWrapsToZero) {
  ScriptedViewer viewer;
  viewer.runPasses(26);
  EXPECT_EQ(viewer.framesShown().front(), 0);
  EXPECT_EQ(viewer.framesShownByLoop(), range(1, 26));
}

TEST(PlaybackLoopTest, FrameDelayCountsToTheStartPaceBeforeEachPump) {
  ScriptedViewer viewer;
  viewer.runPasses(2);
  // The script stops the second pass at its pump, after its count.
  EXPECT_EQ(viewer.runtime.countingPacer().counts(), (std::vector<long long>{1'000'001, 1'000'001}));
}

struct CommandCase {
  std::string name;
  std::vector<std::pair<int, char>> keys;  // (pass after which the key arrives, key)
  int passes;
  std::vector<int> expectedFrames;  // frames the loop shows, pass 1 first
};

TEST(PlaybackLoopTest, AppliesEachCommandOnTheNextPass) {
  const CommandCase cases[] = {
      {"'+' in start-up play at frame 5 skips to 7, then plays on", {{5, '+'}}, 8,
       {1, 2, 3, 4, 5, 7, 8, 9}},
      {"'-' in forward play at frame 1 goes to 23, then back on", {{22, '+'}, {24, '-'}}, 27,
       [] {
         std::vector<int> f = range(1, 22);
         for (int x : {0, 1, 23, 22, 21}) f.push_back(x);
         return f;
       }()},
      {"'+' again in forward play skips again", {{1, '+'}, {3, '+'}}, 6, {1, 3, 4, 6, 7, 8}},
      {"'/' in forward play holds, each further '/' steps back",
       {{1, '+'}, {3, '/'}, {5, '/'}, {6, '/'}}, 8, {1, 3, 4, 4, 4, 3, 2, 2}},
      {"'/' in reverse play holds the frame", {{2, '-'}, {4, '/'}}, 6, {1, 2, 0, 23, 23, 23}},
      {"'*' in start-up play steps one forward and stops", {{2, '*'}}, 5, {1, 2, 3, 3, 3}},
      {"'/' in start-up play steps one back and stops", {{2, '/'}}, 5, {1, 2, 1, 1, 1}},
      {"'.' while paused steps forward", {{1, '*'}, {3, '.'}, {4, ' '}}, 6, {1, 2, 2, 3, 4, 4}},
      {"forward play wraps from 23 to 0", {{22, '+'}}, 26, [] {
         std::vector<int> f = range(1, 22);
         for (int x : {0, 1, 2, 3}) f.push_back(x);
         return f;
       }()},
      {"reverse play wraps from 0 to 23", {{3, '-'}}, 7, {1, 2, 3, 1, 0, 23, 22}},
      {"two keys in one pump: the second wins", {{2, '-'}, {2, '+'}}, 4, {1, 2, 4, 5}},
      {"pause while paused shows the same picture again", {{1, '/'}}, 5, {1, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedViewer viewer;
    for (const auto& [pass, key] : c.keys) {
      viewer.afterPass(pass, InputEvent::key(static_cast<std::int16_t>(key)));
    }
    viewer.runPasses(c.passes);
    EXPECT_EQ(viewer.framesShownByLoop(), c.expectedFrames);
  }
}

TEST(PlaybackLoopTest, KeepsTheFlagsOfTheStateItPlays) {
  struct Case {
    std::string name;
    char key;
    Variant n, m, mm;
  };
  const Case cases[] = {
      {"forward play", '+', 1_i, 0_i, 1_i},
      {"reverse play", '-', 1_i, 1_i, 0_i},
      {"paused", '/', 0_i, 0_i, 0_i},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedViewer viewer;
    viewer.afterPass(1, InputEvent::key(c.key));
    viewer.runPasses(3);
    EXPECT_TRUE(viewer.state().n.sameAs(c.n)) << viewer.state().n;
    EXPECT_TRUE(viewer.state().m.sameAs(c.m)) << viewer.state().m;
    EXPECT_TRUE(viewer.state().mm.sameAs(c.mm)) << viewer.state().mm;
  }
}

// Paused, every pass still gives the picture area its frame, but the window is painted
// only when the frame changes: at the quickest pace a paint per pass would send a whole
// frame to the window system thousands of times a second.
TEST(PlaybackLoopTest, WhilePausedEveryPassGivesTheFrameAgainButNothingIsPaintedAgain) {
  const auto pausedAtTheQuickestPace = [](int passes) {
    auto viewer = std::make_unique<ScriptedViewer>();
    viewer->afterPass(1, InputEvent::key('/'));
    viewer->afterPass(1, InputEvent::move(0.0F, 0.0F));
    viewer->runPasses(passes);
    return viewer;
  };
  const auto few = pausedAtTheQuickestPace(3);
  const auto many = pausedAtTheQuickestPace(40);
  EXPECT_EQ(many->framesShownByLoop(), [] {
    std::vector<int> frames{1};
    frames.resize(40, 0);
    return frames;
  }());
  EXPECT_EQ(many->runtime.pictures().size(), few->runtime.pictures().size() + 37);
  EXPECT_EQ(many->runtime.paints(), few->runtime.paints());
}

TEST(PlaybackLoopTest, AKeyTypedWhileLoadingHasNoLastingEffect) {
  ScriptedViewer viewer;
  viewer.at(10, InputEvent::key('/'));
  viewer.runPasses(3);
  EXPECT_EQ(viewer.framesShownByLoop(), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace viewer::testing
