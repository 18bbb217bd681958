#include "viewer/on_demand_frame_set.h"

#include <string>

#include "viewer/jpeg_decoder.h"
#include "viewer/runtime/runtime_error.h"

namespace viewer {

runtime::PictureRef OnDemandFrameSet::picture(int holderNumber) {
  if (holderNumber < 1 || holderNumber > kFrameCount) {
    throw runtime::RuntimeError("there is no frame holder Image" + std::to_string(holderNumber),
                                "");
  }
  const auto index = static_cast<std::size_t>(holderNumber - 1);
  runtime::PictureRef& picture = pictures_[index];
  if (!picture) {
    const EmbeddedFile& file = files_[index];
    picture = std::make_shared<const runtime::Picture>(
        decodeJpeg(file.data, file.size, "Image" + std::to_string(holderNumber), memory_));
  }
  return picture;
}

}  // namespace viewer
