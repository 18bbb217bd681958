#pragma once

#include <cstdint>
#include <map>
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
  void queue(int pump, InputEvent event) { script_[pump].push_back(event); }

  void showWindow(const FormLayout& layout) override;
  void setPicture(const PictureRef& picture) override;
  void doEvents(EventProcedures& procedures) override;
  void hideWindow() override { hidden_ = true; }
  CountPacer& pacer() override { return pacer_; }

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
  std::map<int, std::vector<InputEvent>> script_;
  int pumps_ = 0;
  bool shown_ = false;
  bool hidden_ = false;
  FormLayout layout_;
  std::vector<PictureRef> pictures_;
  std::vector<std::size_t> picturesAtPump_;
  CountingPacer pacer_;
};

}  // namespace viewer::runtime
