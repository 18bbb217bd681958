/*
 * Converts between JPEG files and pictures of 32-bit pixels through TurboJPEG. Decoding reads the
 * whole file into memory, sizes the picture from the header, then fills it; encoding compresses in
 * memory before it opens the output file. Failures that the code detects are thrown as
 * std::runtime_error with the path in the message.
 */
#include "tests/e2e/jpeg_codec.h"

#include <turbojpeg.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace e2e {

namespace {

struct TurboJpegDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegDeleter>;

struct TurboJpegBufferDeleter {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// `handle` is null when the init call itself failed. The message is copied into the exception
// before unwinding destroys the handle that holds it.
[[noreturn]] void fail(const std::string& what, void* handle) {
  throw std::runtime_error(what + ": " + tjGetErrorStr2(handle));
}

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

viewer::runtime::Picture decodeJpegFile(const std::string& path) {
  const std::vector<unsigned char> jpeg = readFile(path);
  TurboJpegHandle handle(tjInitDecompress());
  if (!handle) fail("cannot start decoding " + path, nullptr);
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle.get(), jpeg.data(), jpeg.size(), &width, &height,
                          &subsampling, &colorspace) != 0) {
    fail("cannot read the header of " + path, handle.get());
  }
  viewer::runtime::Picture picture{width, height, {}};
  // The decoder writes straight into this storage, so it must have its full size first: 1018 x 736
  // needs 749248 pixels, in rows of 4072 bytes with no padding.
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // BGRX bytes on a little-endian machine are the 0x00RRGGBB words the window takes.
  if (tjDecompress2(handle.get(), jpeg.data(), jpeg.size(),
                    reinterpret_cast<unsigned char*>(picture.pixels.data()), width, width * 4,
                    height, TJPF_BGRX, 0) != 0) {
    fail("cannot decode " + path, handle.get());
  }
  return picture;
}

void encodeJpegFile(const viewer::runtime::Picture& picture, const std::string& path) {
  TurboJpegHandle handle(tjInitCompress());
  if (!handle) fail("cannot start encoding " + path, nullptr);
  unsigned char* raw = nullptr;
  unsigned long size = 0;
  // With `raw` null, TurboJPEG allocates the output itself. Quality 90 with 4:2:0 chroma is lossy,
  // so decoding the file again need not give identical pixels.
  if (tjCompress2(handle.get(), reinterpret_cast<const unsigned char*>(picture.pixels.data()),
                  picture.width, picture.width * 4, picture.height, TJPF_BGRX, &raw, &size,
                  TJSAMP_420, 90, 0) != 0) {
    fail("cannot encode " + path, handle.get());
  }
  // The buffer came from TurboJPEG's allocator, so it must go back through tjFree, even when the
  // write below throws.
  std::unique_ptr<unsigned char, TurboJpegBufferDeleter> buffer(raw);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(buffer.get()), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace e2e
