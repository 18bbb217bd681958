#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "viewer/runtime/core/platform_window.h"
#include "viewer/runtime/runtime_error.h"

// A window system played from a script, for the runtime core to be held to its order of
// things: it writes down, in one journal, what the core asks of the window and which
// event procedures run.
namespace viewer::runtime::scripted {

// What the window system may tell of the window besides input.
enum class Word { NeedsPaint, CloseRequested, Destroyed, Failed };

// One event of the window system: input for the picture area, or word of the window.
using WindowEvent = std::variant<InputEvent, Word>;

inline std::string str(ScreenPoint point) {
  return std::to_string(point.x) + "," + std::to_string(point.y);
}

// A picture's name in the journal: the tests make each with its name as its width.
inline std::string nameOf(const PictureRef& picture) {
  return picture ? std::string(1, static_cast<char>(picture->width)) : std::string("none");
}

// The event procedures, writing down each run.
class RecordingProcedures final : public EventProcedures {
 public:
  explicit RecordingProcedures(std::vector<std::string>& journal) : journal_(journal) {}

  void Picture1_KeyPress(std::int16_t& KeyAscii) override {
    journal_.push_back("Picture1_KeyPress " + std::to_string(KeyAscii));
  }
  void Picture1_Click() override { journal_.emplace_back("Picture1_Click"); }
  void Picture1_DblClick() override { journal_.emplace_back("Picture1_DblClick"); }
  void Picture1_MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& X,
                          float& Y) override {
    journal_.push_back("Picture1_MouseMove " + std::to_string(static_cast<int>(X)) + "," +
                       std::to_string(static_cast<int>(Y)));
  }

 private:
  std::vector<std::string>& journal_;
};

// The events waiting in its queue are for the pump alone: word queued among the input
// came after the last read without input, and the core learns of it only as the pump
// hands it out. Word for a read comes with that read.
class ScriptedPlatformWindow final : public PlatformWindow {
 public:
  explicit ScriptedPlatformWindow(std::vector<std::string>& journal) : journal_(journal) {}

  // Waiting from the start.
  void queue(const WindowEvent& event) { queue_.push_back(event); }
  // Arrives while the pump hands out the `n`-th event of the run (from 1).
  void arriveOnHandOut(int n, const WindowEvent& event) { arrivals_.emplace_back(n, event); }
  // Told by the `n`-th readWithoutInput() of the run (from 1).
  void tellOnRead(int n, Word word) { toldOnRead_.emplace_back(n, word); }
  // What lookAtPlacement() answers, one look after another; nothing once they run out.
  void answerLooks(std::vector<std::optional<PlacementSeen>> looks) {
    looks_.assign(looks.begin(), looks.end());
  }

  void open(const FormLayout& /*layout*/, const PixelGeometry& /*geometry*/,
            ScreenPoint at) override {
    journal_.push_back("open at " + str(at));
  }
  std::optional<PlacementSeen> lookAtPlacement() override {
    journal_.emplace_back("look");
    if (looks_.empty()) return std::nullopt;
    const std::optional<PlacementSeen> seen = looks_.front();
    looks_.pop_front();
    return seen;
  }
  void requestClientOrigin(ScreenPoint to) override { journal_.push_back("move to " + str(to)); }
  void askManagerForClientOrigin(ScreenPoint to) override {
    journal_.push_back("ask manager for " + str(to));
  }
  void placementSettled(const PlacementSeen& seen) override {
    journal_.push_back("settled at " + str(seen.clientOrigin));
  }
  void paintPicture(const PictureRef& picture) override {
    journal_.push_back("paint picture " + nameOf(picture));
  }
  void paintAll(const PictureRef& picture) override {
    journal_.push_back("paint all " + nameOf(picture));
  }
  void readWithoutInput() override {
    journal_.emplace_back("read");
    ++reads_;
    for (const auto& [n, word] : toldOnRead_) {
      if (n == reads_) take(word);
    }
  }
  void startPump() override {
    journal_.emplace_back("start pump");
    leftInPump_ = queue_.size();
  }
  bool nextInput(std::vector<InputEvent>& into) override {
    if (leftInPump_ == 0) return false;
    --leftInPump_;
    const WindowEvent event = queue_.front();
    queue_.pop_front();
    ++handedOut_;
    for (const auto& [n, arriving] : arrivals_) {
      if (n == handedOut_) queue_.push_back(arriving);
    }
    if (const InputEvent* input = std::get_if<InputEvent>(&event)) {
      into.push_back(*input);
    } else {
      take(std::get<Word>(event));
    }
    return true;
  }
  void throwIfFailed() override {
    if (failed_) throw RuntimeError("a window operation", "failed");
  }
  void hide() override { journal_.emplace_back("hide"); }

 private:
  void take(Word word) {
    switch (word) {
      case Word::NeedsPaint: news_.needsPaint = true; return;
      case Word::CloseRequested: news_.closeRequested = true; return;
      case Word::Destroyed: news_.destroyed = true; return;
      case Word::Failed: failed_ = true; return;
    }
  }

  std::vector<std::string>& journal_;
  std::deque<WindowEvent> queue_;
  std::vector<std::pair<int, WindowEvent>> arrivals_;
  std::vector<std::pair<int, Word>> toldOnRead_;
  std::deque<std::optional<PlacementSeen>> looks_;
  std::size_t leftInPump_ = 0;  // of the events waiting when the pump began
  int handedOut_ = 0;
  int reads_ = 0;
  bool failed_ = false;
};

}  // namespace viewer::runtime::scripted
