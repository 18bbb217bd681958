#pragma once

#include <array>
#include <chrono>
#include <future>
#include <memory_resource>
#include <span>
#include <thread>

#include "viewer/embedded_frames.h"
#include "viewer/frame_holders.h"

namespace viewer {

// The frame holders of the built program: decodes the embedded frames once, in holder
// order on one thread that starts at construction, so that decoding overlaps the
// window's start-up and Image1 is ready first. One thread, not one per core: while the
// window is being opened, the display server and the window manager need the other
// core, and frame 0 reaches the screen sooner.
class EmbeddedFrameSet final : public FrameHolders {
 public:
  // Pixels go to `memory`, which must outlive the set.
  explicit EmbeddedFrameSet(std::span<const EmbeddedFile, kFrameCount> files,
                            std::pmr::memory_resource* memory = std::pmr::get_default_resource());
  ~EmbeddedFrameSet() override;
  EmbeddedFrameSet(const EmbeddedFrameSet&) = delete;
  EmbeddedFrameSet& operator=(const EmbeddedFrameSet&) = delete;

  // Waits for the holder's picture; throws RuntimeError naming it if it failed to decode.
  runtime::PictureRef picture(int holderNumber) override;
  // True once the holder's picture is decoded, or has failed to.
  bool ready(int holderNumber, std::chrono::milliseconds patience) override;

 private:
  void decodeAll();
  const std::shared_future<runtime::PictureRef>& pictureOf(int holderNumber) const;

  std::span<const EmbeddedFile, kFrameCount> files_;
  std::pmr::memory_resource* memory_;
  std::array<std::promise<runtime::PictureRef>, kFrameCount> promises_;
  std::array<std::shared_future<runtime::PictureRef>, kFrameCount> pictures_;
  std::jthread decoder_;
};

}  // namespace viewer
