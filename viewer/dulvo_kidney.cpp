#include "viewer/dulvo_kidney.h"

#include <string>

#include "viewer/runtime/runtime_error.h"

namespace viewer {

using runtime::Variant;

DulvoKidney::DulvoKidney(runtime::WindowRuntime& runtime, FrameHolders& holders)
    : runtime_(runtime), holders_(holders) {}

void DulvoKidney::Form_Activate() {
  beginPlay();
  for (;;) {
    playOnePass();
  }
}

void DulvoKidney::beginPlay() {
  loadFrameTable();
  // The start values come after loading, so keys and motion made meanwhile cannot
  // change how play begins. The mode is no start value: a click while loading does
  // start play in scrub mode.
  state_.n = play::kPlaying;
  state_.k = Variant::longInteger(1'000'000);
}

void DulvoKidney::loadFrameTable() {
  awaitHolder(1);
  FrameTable[0] = holders_.picture(1);
  runtime_.setPicture(FrameTable[0]);
  // Frame 0 stays on show while the rest load; the pumps keep the window alive.
  for (int slot = 1; slot < kFrameCount; ++slot) {
    awaitHolder(slot + 1);
    FrameTable[static_cast<std::size_t>(slot)] = holders_.picture(slot + 1);
    runtime_.doEvents(*this);
    tellHoldersOnceFrameZeroShows();
  }
}

// A frame still decoding must not hold the window up: the window manager shows it
// meanwhile, and its first Expose is answered within a keep-alive interval, not after
// the decode. No pump runs here: loading has its 23 pumps in fixed places, and a key
// typed meanwhile waits for the first of them, after frame 0 is on show.
void DulvoKidney::awaitHolder(int holderNumber) {
  while (!holders_.ready(holderNumber, kKeepAliveInterval)) {
    runtime_.keepWindowAlive();
    tellHoldersOnceFrameZeroShows();
  }
}

// The holders may hold the other frames back until frame 0 is on screen; see
// EmbeddedFrameSet.
void DulvoKidney::tellHoldersOnceFrameZeroShows() {
  if (holdersTold_ || !runtime_.pictureOnScreen()) return;
  holdersTold_ = true;
  holders_.frameZeroOnScreen();
}

// Each step is its own test, and sees what the steps before it stored.
void DulvoKidney::playOnePass() {
  auto& [n, l, m, mm, k, nm, n1, mm1, m1, yyy] = state_;
  using play::kPaused, play::kPlaying, play::kPlayBackwards, play::kPlayForwards, play::kStepBack,
      play::kStepForward;
  if (n == kPlayBackwards) { l = mod(l + 23_i, 24_i); mm = 0_i; m = 1_i; n = kPlaying; }
  if (n == kPlayForwards) { l = mod(l + 1_i, 24_i); m = 0_i; mm = 1_i; n = kPlaying; }
  if (n == kStepBack) { l = mod(l + 23_i + m + mm, 24_i); mm = 0_i; m = 0_i; n = kPaused; }
  if (n == kStepForward) { l = mod(l + 1_i - m - mm, 24_i); mm = 0_i; m = 0_i; n = kPaused; }
  // Playing, `n` is 1: the frame on is one step along.
  if (n != kPaused && m == 0_i) { l = mod(l + n, 24_i); }
  if (m == 1_i) { l = mod(l + 23_i, 24_i); }
  runtime_.setPicture(frameAt(l));
  FrameDelay();
}

// The count must really run: it is the pace. The pacer makes each iteration last one
// microsecond, and the end value is read once, as the count starts.
void DulvoKidney::FrameDelay() {
  runtime::CountPacer& pacer = runtime_.pacer();
  pacer.startCount();
  runtime::countedLoop(0_i, state_.k, [&pacer] { pacer.iteration(); });
  runtime_.doEvents(*this);
}

void DulvoKidney::Picture1_KeyPress(std::int16_t& KeyAscii) {
  quitIfAsked(controls::keyPress(state_, KeyAscii));
}

void DulvoKidney::Picture1_Click() { quitIfAsked(controls::click(state_)); }

void DulvoKidney::Picture1_DblClick() { quitIfAsked(controls::doubleClick(state_)); }

void DulvoKidney::Picture1_MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/,
                                     float& X, float& Y) {
  quitIfAsked(controls::mouseMove(state_, X, Y));
}

void DulvoKidney::quitIfAsked(controls::Outcome outcome) {
  if (outcome == controls::Outcome::Quit) controls::quitSequence(runtime_);
}

const runtime::PictureRef& DulvoKidney::frameAt(const Variant& index) const {
  const std::int32_t slot = index.toLong();
  if (slot < 0 || slot >= kFrameCount) {
    throw runtime::RuntimeError("frame index out of range",
                                std::to_string(slot) + " is not a slot from 0 to 23");
  }
  return FrameTable[static_cast<std::size_t>(slot)];
}

}  // namespace viewer
