/*
 * Converts between JPEG files and pictures of 32-bit pixel words: decoding goes through the
 * viewer's decoder, encoding through TurboJPEG. The TurboJPEG handle and its output buffer are
 * held by unique_ptr, and failures surface as exceptions.
 */
#include "tests/support/jpeg_codec.h"

#include <turbojpeg.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "viewer/jpeg_decoder.h"

namespace testkit {

namespace {

struct TurboJpegDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegDeleter>;

struct TurboJpegBufferDeleter {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// `handle` may be null, as when tjInitCompress itself failed; TurboJPEG then reports its last
// global error.
[[noreturn]] void fail(const std::string& what, void* handle) {
  throw std::runtime_error(what + ": " + tjGetErrorStr2(handle));
}

// Throws when the file cannot be opened, so that a wrong path is not mistaken for an empty JPEG.
std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The viewer's own decoder, so that screenshots are held against the very pixels it
// shows.
viewer::runtime::Picture decodeJpegFile(const std::string& path) {
  const std::vector<unsigned char> jpeg = readFile(path);
  return viewer::decodeJpeg(jpeg.data(), jpeg.size(), path);
}

void encodeJpegFile(const viewer::runtime::Picture& picture, const std::string& path) {
  TurboJpegHandle handle(tjInitCompress());
  if (!handle) fail("cannot start encoding " + path, nullptr);
  unsigned char* raw = nullptr;
  unsigned long size = 0;
  // A 0x00RRGGBB word lies in little-endian memory as B, G, R, X, hence TJPF_BGRX and a row pitch
  // of four bytes per pixel. With `raw` null, TurboJPEG allocates the output buffer itself.
  if (tjCompress2(handle.get(), reinterpret_cast<const unsigned char*>(picture.pixels.data()),
                  picture.width, picture.width * 4, picture.height, TJPF_BGRX, &raw, &size,
                  TJSAMP_420, 90, 0) != 0) {
    fail("cannot encode " + path, handle.get());
  }
  std::unique_ptr<unsigned char, TurboJpegBufferDeleter> buffer(raw);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(buffer.get()), static_cast<std::streamsize>(size));
  // This also catches a failed open, since writing to an unopened stream leaves it in a failed
  // state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace testkit
