#pragma once

#include "viewer/runtime/picture.h"

namespace viewer {

// The number of frame holders, Image1 to Image24.
inline constexpr int kFrameCount = 24;

// The hidden frame holders Image1 to Image24, each carrying one decoded frame.
class FrameHolders {
 public:
  virtual ~FrameHolders() = default;
  // The picture that holder Image<holderNumber> carries (1 to 24); throws RuntimeError,
  // naming the holder, when it yields no picture.
  virtual runtime::PictureRef picture(int holderNumber) = 0;
};

}  // namespace viewer
