#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "viewer/runtime/input_event.h"
#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime {

// Counts the iterations of every busy count instead of timing them.
class CountingPacer final : public CountPacer {
 public:
  void startCount() override { counts_.push_back(0); }
  void iteration() override { ++counts_.back(); }
  // Iterations of each count so far, in order.
  const std::vector<long long>& counts() const { return counts_; }

 private:
  std::vector<long long> counts_;
};

// A headless runtime that tests drive event by event: events queued for a pump are
// released in that pump, and every picture given to the picture area is recorded.
class ScriptedRuntime final : public WindowRuntime {
 public:
  // Queues `event` for pump number `pump`, counted from 1 (the first doEvents call).
  void queue(int pump, InputEvent event) { script_[pump].emplace_back(event); }
  // A close request comes in pump number `pump`, after the events queued for it so far:
  // it ends the program before any later input runs.
  void queueClose(int pump) { script_[pump].emplace_back(std::nullopt); }
  // A close request comes while the window is kept alive for the `call`th time (counted
  // from 1), outside any pump.
  void closeWhileKeptAlive(int call) { closeAtKeepAlive_ = call; }
  // The window system draws the window only from the `call`th keep-alive on (counted
  // from 1), as X does once the window manager has put it up; 0: at once.
  void drawnFromKeepAlive(int call) { drawnFromKeepAlive_ = call; }

  void showWindow(const FormLayout& layout) override;
  void setPicture(const PictureRef& picture) override;
  void doEvents(EventProcedures& procedures) override;
  void keepWindowAlive() override;
  void hideWindow() override { hidden_ = true; }
  bool pictureOnScreen() const override {
    return !pictures_.empty() && keepAlives_ >= drawnFromKeepAlive_;
  }
  CountPacer& pacer() override { return pacer_; }

  // Adds an entry to the journal: what a test's frame holders do, say.
  void note(std::string entry) { journal_.push_back(std::move(entry)); }
  // What happened, in order: "picture" for each picture given to the picture area,
  // "keep-alive", "pump N" as pump N starts, then each event it delivers ("key 27",
  // "click", "dblclick", "move", "close"), with whatever others noted in between.
  const std::vector<std::string>& journal() const { return journal_; }
  // Times the window was kept alive outside a pump.
  int keepAlives() const { return keepAlives_; }

  // The layout of the window shown, if any.
  const FormLayout* shownLayout() const { return shown_ ? &layout_ : nullptr; }
  // Every picture given to the picture area, in order.
  const std::vector<PictureRef>& pictures() const { return pictures_; }
  // Pumps run so far.
  int pumps() const { return pumps_; }
  // Pictures given to the picture area before pump `pump` ran (pump counted from 1).
  std::size_t picturesBeforePump(int pump) const;
  bool hidden() const { return hidden_; }
  const CountingPacer& countingPacer() const { return pacer_; }

 private:
  std::map<int, std::vector<std::optional<InputEvent>>> script_;  // nothing: a close
  int pumps_ = 0;
  int keepAlives_ = 0;
  int closeAtKeepAlive_ = 0;
  int drawnFromKeepAlive_ = 0;
  std::vector<std::string> journal_;
  bool shown_ = false;
  bool hidden_ = false;
  FormLayout layout_;
  std::vector<PictureRef> pictures_;
  std::vector<std::size_t> picturesAtPump_;
  CountingPacer pacer_;
};

}  // namespace viewer::runtime
