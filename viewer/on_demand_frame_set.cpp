/*
 * Each slot of pictures_ starts null and is filled by the first picture() call that decodes; later
 * calls share that picture. ready() waits only for the file, so the decoding time still falls in
 * picture(). Nothing is locked.
 */
#include "viewer/on_demand_frame_set.h"

#include <string>

#include "viewer/jpeg_decoder.h"
#include "viewer/runtime/runtime_error.h"

namespace viewer {

OnDemandFrameSet::OnDemandFrameSet(std::span<const EmbeddedFile, kFrameCount> files,
                                   std::pmr::memory_resource* memory)
    : OnDemandFrameSet(
          [files](int holderNumber) {
            // The lambda copies the span, not the bytes, which must outlive the set.
            const EmbeddedFile& file = files[static_cast<std::size_t>(holderNumber - 1)];
            return std::vector<std::uint8_t>(file.data, file.data + file.size);
          },
          [](int, std::chrono::milliseconds) { return true; }, memory) {}

// A number out of range counts as ready, so a waiting loop ends and picture() throws.
bool OnDemandFrameSet::ready(int holderNumber, std::chrono::milliseconds patience) {
  return holderNumber < 1 || holderNumber > kFrameCount ||
         pictures_[static_cast<std::size_t>(holderNumber - 1)] || wait_(holderNumber, patience);
}

runtime::PictureRef OnDemandFrameSet::picture(int holderNumber) {
  if (holderNumber < 1 || holderNumber > kFrameCount) {
    throw runtime::RuntimeError("there is no frame holder Image" + std::to_string(holderNumber),
                                "");
  }
  const auto index = static_cast<std::size_t>(holderNumber - 1);
  runtime::PictureRef& picture = pictures_[index];
  if (!picture) {
    const std::vector<std::uint8_t> file = files_(holderNumber);
    // If decoding throws, the slot stays null and the next call fetches the file again.
    picture = std::make_shared<const runtime::Picture>(
        decodeJpeg(file.data(), file.size(), "Image" + std::to_string(holderNumber), memory_));
  }
  return picture;
}

}  // namespace viewer
