/*
 * Decodes in two calls on one TurboJPEG handle: the header gives the size, the pixel buffer is
 * sized from it, and the image is then written straight into that buffer. A failure at either call
 * throws with the library's reason.
 */
#include "viewer/jpeg_decoder.h"

#include <turbojpeg.h>

#include <memory>

#include "viewer/runtime/runtime_error.h"

namespace viewer {
namespace {

struct TjDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

// Copies the text into a string, since the library keeps it in the handle, which is destroyed as
// the exception unwinds.
std::string decoderReason(void* handle) {
  return tjGetErrorStr2(handle);
}

}  // namespace

runtime::Picture decodeJpeg(const unsigned char* data, std::size_t size, const std::string& what,
                            std::pmr::memory_resource* memory) {
  const std::string failure = what + " yields no picture";
  const TjHandle handle(tjInitDecompress());
  if (!handle) {
    throw runtime::RuntimeError(failure, tjGetErrorStr2(nullptr));
  }
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle.get(), data, static_cast<unsigned long>(size), &width, &height,
                          &subsampling, &colorspace) != 0) {
    throw runtime::RuntimeError(failure, decoderReason(handle.get()));
  }
  runtime::Picture picture{0, 0, std::pmr::vector<std::uint32_t>(memory)};
  picture.width = width;
  picture.height = height;
  // One 32-bit element holds the four bytes of a TJPF_BGRX pixel, and pitch 0 below means rows
  // without padding: 640 by 480 takes 307,200 elements.
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // TJFLAG_STOPONWARNING: a truncated file decodes with a warning and grey rows; a
  // damaged frame must fail, not show half a picture.
  if (tjDecompress2(handle.get(), data, static_cast<unsigned long>(size),
                    reinterpret_cast<unsigned char*>(picture.pixels.data()), width, 0, height,
                    TJPF_BGRX, TJFLAG_STOPONWARNING) != 0) {
    throw runtime::RuntimeError(failure, decoderReason(handle.get()));
  }
  return picture;
}

}  // namespace viewer
