#pragma once

#include <chrono>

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
  // Waits at most `patience` for holder Image<holderNumber>; true once picture() will
  // answer at once. Holders whose pictures are always at hand are always ready.
  virtual bool ready(int /*holderNumber*/, std::chrono::milliseconds /*patience*/) {
    return true;
  }
  // Told once Image1's picture, frame 0, is on screen: holders that held work back so
  // as not to slow it go on.
  virtual void frameZeroOnScreen() {}
};

}  // namespace viewer
