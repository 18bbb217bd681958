#include "viewer/frame_set.h"

#include <string>

#include "viewer/jpeg_decoder.h"
#include "viewer/runtime/runtime_error.h"

namespace viewer {

EmbeddedFrameSet::EmbeddedFrameSet(std::span<const EmbeddedFile, kFrameCount> files,
                                   std::pmr::memory_resource* memory)
    : files_(files), memory_(memory) {
  for (std::size_t i = 0; i < promises_.size(); ++i) {
    pictures_[i] = promises_[i].get_future().share();
  }
  decoder_ = std::jthread([this] { decodeAll(); });
}

// The decoder is joined before the promises go, so it never outlives what it fills.
EmbeddedFrameSet::~EmbeddedFrameSet() {
  if (decoder_.joinable()) decoder_.join();
}

void EmbeddedFrameSet::decodeAll() {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const std::string holder = "Image" + std::to_string(i + 1);
    try {
      promises_[i].set_value(std::make_shared<const runtime::Picture>(
          decodeJpeg(files_[i].data, files_[i].size, holder, memory_)));
    } catch (...) {
      promises_[i].set_exception(std::current_exception());
    }
  }
}

const std::shared_future<runtime::PictureRef>& EmbeddedFrameSet::pictureOf(
    int holderNumber) const {
  if (holderNumber < 1 || holderNumber > kFrameCount) {
    throw runtime::RuntimeError("there is no frame holder Image" + std::to_string(holderNumber),
                                "");
  }
  return pictures_[static_cast<std::size_t>(holderNumber - 1)];
}

runtime::PictureRef EmbeddedFrameSet::picture(int holderNumber) {
  return pictureOf(holderNumber).get();
}

bool EmbeddedFrameSet::ready(int holderNumber, std::chrono::milliseconds patience) {
  return pictureOf(holderNumber).wait_for(patience) == std::future_status::ready;
}

}  // namespace viewer
