#pragma once

#include <array>
#include <memory_resource>
#include <span>

#include "viewer/embedded_frames.h"
#include "viewer/frame_holders.h"

namespace viewer {

// The frame holders of a program that runs on one thread: each embedded frame is
// decoded the first time its holder is asked for it, on the caller's thread, and kept
// for the program's life. Form_Activate asks in holder order with a pump after each, so
// the window takes input while the later frames decode.
class OnDemandFrameSet final : public FrameHolders {
 public:
  // Pixels go to `memory`, which must outlive the set.
  explicit OnDemandFrameSet(std::span<const EmbeddedFile, kFrameCount> files,
                            std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : files_(files), memory_(memory) {}

  // Decodes the holder's picture unless it has been already; throws RuntimeError naming
  // the holder if it does not decode.
  runtime::PictureRef picture(int holderNumber) override;

 private:
  std::span<const EmbeddedFile, kFrameCount> files_;
  std::pmr::memory_resource* memory_;
  std::array<runtime::PictureRef, kFrameCount> pictures_;
};

}  // namespace viewer
