#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewer/runtime/core/core_runtime.h"
#include "viewer/runtime/input_event.h"
#include "viewer/runtime/testing/scripted_window.h"
#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime {

// Counts the iterations of every busy count, each of which the pacer beneath still runs.
class CountingPacer final : public CountPacer {
 public:
  explicit CountingPacer(CountPacer& beneath) : beneath_(beneath) {}
  void startCount() override {
    counts_.push_back(0);
    beneath_.startCount();
  }
  void iteration() override {
    ++counts_.back();
    beneath_.iteration();
  }
  // Iterations of each count so far, in order.
  const std::vector<long long>& counts() const { return counts_; }

 private:
  CountPacer& beneath_;
  std::vector<long long> counts_;
};

// A headless runtime that tests drive event by event: the runtime core of every window
// over a window system played from a script. Events queued for a pump are handed out in
// that pump, and every picture given to the picture area is recorded. Its clock moves a
// microsecond at each reading, so that a count runs through the core's pacer, watch and
// all, as fast as the machine can read it.
class ScriptedRuntime final : public WindowRuntime {
 public:
  ScriptedRuntime() : ScriptedRuntime(std::make_unique<ScriptedWindow>()) {}
  ScriptedRuntime(const ScriptedRuntime&) = delete;
  ScriptedRuntime& operator=(const ScriptedRuntime&) = delete;
  ~ScriptedRuntime() override = default;

  // Queues `event` for pump number `pump`, counted from 1 (the first doEvents call).
  void queue(int pump, InputEvent event) { script_[pump].emplace_back(event); }
  // A close request comes in pump number `pump`, after the events queued for it so far:
  // it ends the program before any later input runs.
  void queueClose(int pump) { script_[pump].emplace_back(std::nullopt); }
  // A close request comes while the window is kept alive for the `call`th time (counted
  // from 1), outside any pump.
  void closeWhileKeptAlive(int call) { closeAtKeepAlive_ = call; }
  // The window system asks for the window to be drawn only from the `call`th keep-alive
  // on (counted from 1), as X does once the window manager has put it up; 0: as soon as
  // the runtime first reads it.
  void drawnFromKeepAlive(int call) { drawnFromKeepAlive_ = call; }

  void showWindow(const FormLayout& layout) override;
  void setPicture(const PictureRef& picture) override;
  void doEvents(EventProcedures& procedures) override;
  void keepWindowAlive() override;
  void hideWindow() override { core_.hideWindow(); }
  bool pictureOnScreen() const override { return core_.pictureOnScreen(); }
  CountPacer& pacer() override { return pacer_; }

  // Adds an entry to the journal: what a test's frame holders do, say.
  void note(std::string entry) { journal_.push_back(std::move(entry)); }
  // What happened, in order: "picture" for each picture given to the picture area,
  // "keep-alive", "pump N" as pump N starts, then each event it delivers ("key 27",
  // "click", "dblclick", "move", "close"), with whatever others noted in between.
  const std::vector<std::string>& journal() const { return journal_; }
  // Times the window was kept alive outside a pump.
  int keepAlives() const { return keepAlives_; }

  // Every picture given to the picture area, in order.
  const std::vector<PictureRef>& pictures() const { return pictures_; }
  // Pumps run so far.
  int pumps() const { return pumps_; }
  // Pictures given to the picture area before pump `pump` ran (pump counted from 1).
  std::size_t picturesBeforePump(int pump) const;
  bool hidden() const { return window_.hidden(); }
  // Pictures the window system was asked to paint, whole windows included.
  int paints() const { return window_.paints(); }
  const CountingPacer& countingPacer() const { return pacer_; }
  // The window system beneath, for what a test tells of the window as it comes.
  ScriptedWindow& window() { return window_; }

 private:
  explicit ScriptedRuntime(std::unique_ptr<ScriptedWindow> window);

  std::map<int, ScriptedWindow::PumpScript> script_;
  int pumps_ = 0;
  int keepAlives_ = 0;
  int closeAtKeepAlive_ = 0;
  int drawnFromKeepAlive_ = 0;
  std::vector<std::string> journal_;
  std::vector<PictureRef> pictures_;
  std::vector<std::size_t> picturesAtPump_;
  ScriptedWindow& window_;  // owned by the core
  CoreRuntime core_;
  CountingPacer pacer_{core_.pacer()};
};

}  // namespace viewer::runtime
