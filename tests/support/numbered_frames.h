#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "viewer/frame_holders.h"
#include "viewer/runtime/runtime_error.h"

namespace testkit {

// 24 one-pixel pictures whose pixel is the slot number (holder number - 1), so that a
// picture tells which frame it is; and the holders read, in order.
class NumberedFrames final : public viewer::FrameHolders {
 public:
  viewer::runtime::PictureRef picture(int holderNumber) override {
    requested.push_back(holderNumber);
    const std::string holder = "Image" + std::to_string(holderNumber);
    if (onRead) onRead(holder);
    if (damaged.contains(holderNumber)) {
      throw viewer::runtime::RuntimeError(holder + " yields no picture", "its frame is damaged");
    }
    return std::make_shared<const viewer::runtime::Picture>(
        viewer::runtime::Picture{1, 1, {static_cast<std::uint32_t>(holderNumber - 1)}});
  }

  // A holder listed in `decodingFor` is still decoding for that many waits.
  bool ready(int holderNumber, std::chrono::milliseconds /*patience*/) override {
    int& waitsLeft = decodingFor[holderNumber];
    if (waitsLeft == 0) return true;
    --waitsLeft;
    return false;
  }

  void frameZeroOnScreen() override {
    if (onFrameZeroOnScreen) onFrameZeroOnScreen();
  }

  // The slot that a picture from these holders stands for.
  static int slotOf(const viewer::runtime::Picture& picture) {
    return static_cast<int>(picture.pixels.front());
  }

  std::vector<int> requested;  // holder numbers, in the order they were read
  std::map<int, int> decodingFor;  // holder number -> waits before it is ready
  std::set<int> damaged;           // holder numbers that yield no picture
  std::function<void(const std::string&)> onRead;  // told "Image<n>" as a holder is read
  std::function<void()> onFrameZeroOnScreen;
};

}  // namespace testkit
