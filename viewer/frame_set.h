#pragma once

#include <array>
#include <future>
#include <memory_resource>
#include <span>
#include <thread>
#include <vector>

#include "viewer/embedded_frames.h"
#include "viewer/frame_holders.h"

namespace viewer {

// The frame holders of the built program: decodes the embedded frames once, on worker
// threads that start at construction, so decoding overlaps the window's start-up.
// Holders are decoded in holder order, so Image1 is ready first.
class EmbeddedFrameSet final : public FrameHolders {
 public:
  // Pixels go to `memory`, which must outlive the set.
  explicit EmbeddedFrameSet(std::span<const EmbeddedFile, kFrameCount> files,
                            std::pmr::memory_resource* memory = std::pmr::get_default_resource(),
                            unsigned workerCount = 2);
  ~EmbeddedFrameSet() override;
  EmbeddedFrameSet(const EmbeddedFrameSet&) = delete;
  EmbeddedFrameSet& operator=(const EmbeddedFrameSet&) = delete;

  // Waits for the holder's picture; throws RuntimeError naming it if it failed to decode.
  runtime::PictureRef picture(int holderNumber) override;

 private:
  void decodeFrom(std::size_t firstHolderIndex, std::size_t stride);

  std::span<const EmbeddedFile, kFrameCount> files_;
  std::pmr::memory_resource* memory_;
  std::array<std::promise<runtime::PictureRef>, kFrameCount> promises_;
  std::array<std::shared_future<runtime::PictureRef>, kFrameCount> pictures_;
  std::vector<std::jthread> workers_;
};

}  // namespace viewer
