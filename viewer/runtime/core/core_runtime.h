#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "viewer/runtime/core/placement_keeper.h"
#include "viewer/runtime/core/platform_window.h"
#include "viewer/runtime/core/steady_pacer.h"
#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime {

// The window runtime that every backend shares, over that backend's window
// primitives: the pump's order, the watch inside a count, end requests, placement, the
// picture on show and painting it again when the window needs it.
class CoreRuntime final : public WindowRuntime {
 public:
  // `now` is the clock the runtime keeps time by, for the placement's looks and the
  // pacer's steps alike; a test gives it a clock of its own.
  explicit CoreRuntime(std::unique_ptr<PlatformWindow> window,
                       SteadyPacer::Now now = &SteadyPacer::steadyNow)
      : window_(std::move(window)), now_(now) {}
  CoreRuntime(const CoreRuntime&) = delete;
  CoreRuntime& operator=(const CoreRuntime&) = delete;

  void showWindow(const FormLayout& layout) override;
  // Keeps the reference and paints it at once when it is a new one.
  void setPicture(const PictureRef& picture) override;
  void doEvents(EventProcedures& procedures) override;
  void keepWindowAlive() override;
  void hideWindow() override;
  // True once the window system has asked for the window to be drawn: from then on
  // every picture set is painted at once.
  bool pictureOnScreen() const override { return drawnOnRequest_ && picture_ != nullptr; }
  // Paces busy counts, and watches meanwhile for what must not wait for the pump.
  CountPacer& pacer() override { return pacer_; }

 private:
  void openWindowAt(ScreenPoint at);
  void keepPlacement();
  void endIfRequested();
  void paintAllIfNeeded();
  std::uint32_t milliseconds() const;

  std::unique_ptr<PlatformWindow> window_;
  SteadyPacer::Now now_;
  FormLayout layout_;
  PixelGeometry geometry_;
  bool shown_ = false;
  std::optional<PlacementKeeper> placement_;
  PictureRef picture_;
  bool drawnOnRequest_ = false;
  std::vector<InputEvent> events_;  // from one event, kept for its capacity
  SteadyPacer::Clock::time_point started_ = now_();
  SteadyPacer pacer_{[this] { keepWindowAlive(); }, now_};
};

}  // namespace viewer::runtime
