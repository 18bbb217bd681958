#include "viewer/frame_set.h"

#include <string>

#include "viewer/jpeg_decoder.h"
#include "viewer/runtime/runtime_error.h"

namespace viewer {

EmbeddedFrameSet::EmbeddedFrameSet(std::span<const EmbeddedFile, kFrameCount> files,
                                   std::pmr::memory_resource* memory,
                                   std::chrono::milliseconds frameZeroWait)
    : files_(files), memory_(memory), frameZeroWait_(frameZeroWait) {
  for (std::size_t i = 0; i < promises_.size(); ++i) {
    pictures_[i] = promises_[i].get_future().share();
  }
  decoder_ = std::thread([this] { decodeAll(); });
}

// The decoder is stopped and joined before the promises go, so it never outlives what
// it fills; nobody waits for a frame once the set goes. The stop is a flag of our own
// under the mutex: a stop_token's wake-up of a condition_variable_any can be lost
// (seen with MinGW's libstdc++ under Wine).
EmbeddedFrameSet::~EmbeddedFrameSet() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wakeDecoder_.notify_all();
  if (decoder_.joinable()) decoder_.join();
}

void EmbeddedFrameSet::decodeAll() {
  decode(0);
  {
    std::unique_lock lock(mutex_);
    wakeDecoder_.wait_for(lock, frameZeroWait_, [this] { return frameZeroOnScreen_ || stopping_; });
  }
  for (std::size_t i = 1; i < files_.size() && !stopping(); ++i) decode(i);
}

bool EmbeddedFrameSet::stopping() {
  const std::lock_guard lock(mutex_);
  return stopping_;
}

void EmbeddedFrameSet::decode(std::size_t index) {
  const std::string holder = "Image" + std::to_string(index + 1);
  try {
    promises_[index].set_value(std::make_shared<const runtime::Picture>(
        decodeJpeg(files_[index].data, files_[index].size, holder, memory_)));
  } catch (...) {
    promises_[index].set_exception(std::current_exception());
  }
}

void EmbeddedFrameSet::frameZeroOnScreen() {
  {
    const std::lock_guard lock(mutex_);
    frameZeroOnScreen_ = true;
  }
  wakeDecoder_.notify_all();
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
