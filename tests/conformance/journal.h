#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "viewer/frame_holders.h"
#include "viewer/runtime/window_runtime.h"

namespace conformance {

using viewer::runtime::PictureRef;

// Where the journal's lines go, one at a time, each as soon as it is written.
using JournalWriter = std::function<void(const std::string& line)>;

// Frame holders that remember which picture each of them handed out, so that a picture
// given to the picture area can be named by its frame number.
class NamedFrames final : public viewer::FrameHolders {
 public:
  explicit NamedFrames(std::unique_ptr<viewer::FrameHolders> holders)
      : holders_(std::move(holders)) {}

  PictureRef picture(int holderNumber) override;
  bool ready(int holderNumber, std::chrono::milliseconds patience) override {
    return holders_->ready(holderNumber, patience);
  }
  void frameZeroOnScreen() override { holders_->frameZeroOnScreen(); }

  // The frame number (holder number - 1) of a picture these holders handed out; -1 for
  // any other.
  int frameOf(const PictureRef& picture) const;

 private:
  std::unique_ptr<viewer::FrameHolders> holders_;
  std::map<const viewer::runtime::Picture*, int> frames_;
};

// A window runtime that writes down, over the one beneath it, every event procedure the
// pump runs and every frame put on show, in the order the program meets them:
//   "KeyPress 32", "Click", "DblClick", "MouseMove 0 0 1.4677 3.9453" (button, shift, X
//   and Y to four decimals), "frame 5" (only when the picture changes).
class JournalingRuntime final : public viewer::runtime::WindowRuntime {
 public:
  JournalingRuntime(viewer::runtime::WindowRuntime& beneath, const NamedFrames& frames,
                    JournalWriter write)
      : beneath_(beneath), frames_(frames), write_(std::move(write)) {}

  void showWindow(const viewer::runtime::FormLayout& layout) override {
    beneath_.showWindow(layout);
  }
  void setPicture(const PictureRef& picture) override;
  void doEvents(viewer::runtime::EventProcedures& procedures) override;
  void keepWindowAlive() override { beneath_.keepWindowAlive(); }
  bool pictureOnScreen() const override { return beneath_.pictureOnScreen(); }
  void hideWindow() override { beneath_.hideWindow(); }
  viewer::runtime::CountPacer& pacer() override { return beneath_.pacer(); }

 private:
  viewer::runtime::WindowRuntime& beneath_;
  const NamedFrames& frames_;
  JournalWriter write_;
  const viewer::runtime::Picture* onShow_ = nullptr;
};

}  // namespace conformance
