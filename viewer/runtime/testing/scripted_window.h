#pragma once

#include <optional>
#include <string>
#include <vector>

#include "viewer/runtime/core/platform_window.h"

namespace viewer::runtime {

// The window system beneath the scripted runtime: it hands out in each pump the events
// scripted for it, tells of a close request where the script puts one, and asks for the
// window to be drawn when it is told to.
class ScriptedWindow final : public PlatformWindow {
 public:
  // The events of one pump, in order; nothing stands for a close request.
  using PumpScript = std::vector<std::optional<InputEvent>>;

  // Where each event handed out and each close request is written down.
  void writeTo(std::vector<std::string>& journal) { journal_ = &journal; }
  // The events that the next pump hands out; none when `events` is null.
  void dueInNextPump(const PumpScript* events) { due_ = events; }
  // A close request: the runtime ends the program at its next look at the window.
  void requestClose();
  // The window system asks for the window's contents at the next look at it.
  void askToBeDrawn() { drawRequested_ = true; }

  bool hidden() const { return hidden_; }
  int paints() const { return paints_; }

  void open(const FormLayout& /*layout*/, const PixelGeometry& /*geometry*/,
            ScreenPoint /*at*/) override {}
  // The window is where it asked to be: no placement to keep.
  std::optional<PlacementSeen> lookAtPlacement() override { return std::nullopt; }
  void requestClientOrigin(ScreenPoint /*to*/) override {}
  void askManagerForClientOrigin(ScreenPoint /*to*/) override {}
  void paintPicture(const PictureRef& /*picture*/) override { ++paints_; }
  void paintAll(const PictureRef& /*picture*/) override { ++paints_; }
  void readWithoutInput() override;
  void startPump() override;
  bool nextInput(std::vector<InputEvent>& into) override;
  void hide() override { hidden_ = true; }

 private:
  std::vector<std::string>* journal_ = nullptr;
  const PumpScript* due_ = nullptr;
  const PumpScript* inPump_ = nullptr;
  std::size_t handedOut_ = 0;
  bool drawRequested_ = false;
  bool hidden_ = false;
  int paints_ = 0;
};

}  // namespace viewer::runtime
