#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "controls/controls.h"
#include "viewer/frame_holders.h"
#include "viewer/runtime/window_runtime.h"
#include "viewer/viewer_state.h"

namespace viewer {

// The event pumps that Form_Activate runs while it fills the frame table, one after each
// of slots 1 to 23, however long the frames take to decode; the next pump ends the
// loop's first pass. While a frame is still decoding when its slot comes, the window is
// kept alive every kKeepAliveInterval, with no event procedure run.
inline constexpr int kLoadingPumps = kFrameCount - 1;
inline constexpr std::chrono::milliseconds kKeepAliveInterval{2};

// The main window: its frame table, its viewer state, the playback loop and the event
// procedures of its picture area, which hand the state to controls/ and run the quit
// sequence when asked.
class DulvoKidney final : public runtime::EventProcedures {
 public:
  // The window is built and shown by the runtime from its stored layout.
  DulvoKidney(runtime::WindowRuntime& runtime, FrameHolders& holders);

  // Runs once the window is shown: begins play, then runs passes until the program
  // ends. Never returns; ending unwinds through it.
  [[noreturn]] void Form_Activate();

  // All of activation but the loop: fills the frame table and stores the start values.
  // With playOnePass, lets a harness run the loop for as many passes as it wants.
  void beginPlay();
  // One pass of the playback loop: the play steps, the picture, the count and its pump.
  void playOnePass();

  void Picture1_KeyPress(std::int16_t& KeyAscii) override;
  void Picture1_Click() override;
  void Picture1_DblClick() override;
  void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                          float& Y) override;

  // The viewer state, for inspection.
  const ViewerState& state() const { return state_; }

 private:
  void loadFrameTable();
  void awaitHolder(int holderNumber);
  void tellHoldersOnceFrameZeroShows();
  void FrameDelay();
  const runtime::PictureRef& frameAt(const Variant& index) const;
  void quitIfAsked(controls::Outcome outcome);

  runtime::WindowRuntime& runtime_;
  FrameHolders& holders_;
  std::array<runtime::PictureRef, kFrameCount> FrameTable;
  ViewerState state_;
  bool holdersTold_ = false;
};

}  // namespace viewer
