#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <span>
#include <utility>
#include <vector>

#include "viewer/embedded_frames.h"
#include "viewer/frame_holders.h"

namespace viewer {

// The frame holders of a program that runs on one thread: each frame is decoded the
// first time its holder is asked for it, on the caller's thread, and kept for the
// program's life. Form_Activate asks in holder order with a pump after each, so the
// window takes input while the later frames decode.
class OnDemandFrameSet final : public FrameHolders {
 public:
  // The file of holder Image<holderNumber>, asked for once, when the holder first is.
  using FileSource = std::function<std::vector<std::uint8_t>(int holderNumber)>;
  // Waits at most `patience` for that file to be at hand; true once it is.
  using FileWait = std::function<bool(int holderNumber, std::chrono::milliseconds patience)>;

  // Files that arrive while the program runs: a holder is ready once its file is at hand.
  // Pixels go to `memory`, which must outlive the set.
  OnDemandFrameSet(FileSource files, FileWait wait,
                   std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : files_(std::move(files)), wait_(std::move(wait)), memory_(memory) {}
  explicit OnDemandFrameSet(std::span<const EmbeddedFile, kFrameCount> files,
                            std::pmr::memory_resource* memory = std::pmr::get_default_resource());

  // Decodes the holder's picture unless it has been already; throws RuntimeError naming
  // the holder if it does not decode.
  runtime::PictureRef picture(int holderNumber) override;
  bool ready(int holderNumber, std::chrono::milliseconds patience) override;

 private:
  FileSource files_;
  FileWait wait_;
  std::pmr::memory_resource* memory_;
  std::array<runtime::PictureRef, kFrameCount> pictures_;
};

}  // namespace viewer
