#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory_resource>
#include <mutex>
#include <span>
#include <thread>

#include "viewer/embedded_frames.h"
#include "viewer/frame_holders.h"

namespace viewer {

// The frame holders of the built program: decodes the embedded frames once, in holder
// order on one thread that starts at construction, so that decoding overlaps the
// window's start-up and Image1 is ready first. One thread, not one per core, and the
// other 23 only once frame 0 is on screen (or kFrameZeroWait has passed): while the
// window is being put up, the display server and the window manager need the processor,
// and frame 0 reaches the screen sooner.
class EmbeddedFrameSet final : public FrameHolders {
 public:
  // How long the other frames wait for frame 0 to reach the screen, at most: a window
  // that is never drawn (started minimized, say) must not hold up the loop's start.
  static constexpr std::chrono::milliseconds kFrameZeroWait{100};

  // Pixels go to `memory`, which must outlive the set.
  explicit EmbeddedFrameSet(std::span<const EmbeddedFile, kFrameCount> files,
                            std::pmr::memory_resource* memory = std::pmr::get_default_resource(),
                            std::chrono::milliseconds frameZeroWait = kFrameZeroWait);
  ~EmbeddedFrameSet() override;
  EmbeddedFrameSet(const EmbeddedFrameSet&) = delete;
  EmbeddedFrameSet& operator=(const EmbeddedFrameSet&) = delete;

  // Waits for the holder's picture; throws RuntimeError naming it if it failed to decode.
  runtime::PictureRef picture(int holderNumber) override;
  // True once the holder's picture is decoded, or has failed to.
  bool ready(int holderNumber, std::chrono::milliseconds patience) override;
  void frameZeroOnScreen() override;

 private:
  void decodeAll();
  bool stopping();
  void decode(std::size_t index);
  const std::shared_future<runtime::PictureRef>& pictureOf(int holderNumber) const;

  std::span<const EmbeddedFile, kFrameCount> files_;
  std::pmr::memory_resource* memory_;
  std::chrono::milliseconds frameZeroWait_;
  std::array<std::promise<runtime::PictureRef>, kFrameCount> promises_;
  std::array<std::shared_future<runtime::PictureRef>, kFrameCount> pictures_;
  // Both guarded by mutex_; a change to either is told through wakeDecoder_.
  std::mutex mutex_;
  std::condition_variable wakeDecoder_;
  bool frameZeroOnScreen_ = false;
  bool stopping_ = false;
  std::thread decoder_;
};

}  // namespace viewer
