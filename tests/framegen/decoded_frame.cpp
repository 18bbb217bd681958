/*
 * Decodes a JPEG held in memory to RGB with TurboJPEG and builds the paths of the committed
 * frames. The header is read first, because its width and height set the size of the pixel buffer.
 */
#include "decoded_frame.h"

#include <turbojpeg.h>

#include <memory>

namespace framegen::testing {

DecodedFrame decodeRgb(const std::vector<std::uint8_t>& jpeg) {
  // Owns the decompressor, so each early return frees it too.
  const std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitDecompress(), &tjDestroy);
  DecodedFrame frame;
  int subsampling = 0;
  int colourspace = 0;
  auto* data = const_cast<unsigned char*>(jpeg.data());
  const auto size = static_cast<unsigned long>(jpeg.size());
  if (tjDecompressHeader3(handle.get(), data, size, &frame.width, &frame.height, &subsampling, &colourspace) != 0) {
    return {};
  }
  frame.rgb.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 3U);
  // A pitch of 0 packs the rows without padding, which DecodedFrame::at() relies on.
  if (tjDecompress2(handle.get(), data, size, frame.rgb.data(), frame.width, 0, frame.height, TJPF_RGB,
                    TJFLAG_ACCURATEDCT) != 0) {
    return {};
  }
  return frame;
}

std::string framePath(int frame) {
  return std::string(FRAMEGEN_FRAMES_DIR) + "/Image" + std::to_string(frame) + ".jpg";
}

}  // namespace framegen::testing
