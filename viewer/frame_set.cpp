#include "viewer/frame_set.h"

#include <string>

#include "viewer/jpeg_decoder.h"
#include "viewer/runtime/program_end.h"

namespace viewer {

EmbeddedFrameSet::EmbeddedFrameSet(std::span<const EmbeddedFile, kFrameCount> files,
                                   std::pmr::memory_resource* memory, unsigned workerCount)
    : files_(files), memory_(memory) {
  for (std::size_t i = 0; i < promises_.size(); ++i) {
    pictures_[i] = promises_[i].get_future().share();
  }
  const std::size_t stride = workerCount == 0 ? 1 : workerCount;
  for (std::size_t first = 0; first < stride; ++first) {
    workers_.emplace_back([this, first, stride] { decodeFrom(first, stride); });
  }
}

// Workers are joined before the promises go, so no worker outlives what it fills.
EmbeddedFrameSet::~EmbeddedFrameSet() { workers_.clear(); }

void EmbeddedFrameSet::decodeFrom(std::size_t firstHolderIndex, std::size_t stride) {
  for (std::size_t i = firstHolderIndex; i < files_.size(); i += stride) {
    const std::string holder = "Image" + std::to_string(i + 1);
    try {
      promises_[i].set_value(std::make_shared<const runtime::Picture>(
          decodeJpeg(files_[i].data, files_[i].size, holder, memory_)));
    } catch (...) {
      promises_[i].set_exception(std::current_exception());
    }
  }
}

runtime::PictureRef EmbeddedFrameSet::picture(int holderNumber) {
  if (holderNumber < 1 || holderNumber > kFrameCount) {
    throw runtime::RuntimeError("there is no frame holder Image" + std::to_string(holderNumber),
                                "");
  }
  return pictures_[static_cast<std::size_t>(holderNumber - 1)].get();
}

}  // namespace viewer
