#include "bench/jpeg_file.h"

#include <turbojpeg.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

struct HandleDestroyer {
  void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

viewer::runtime::Picture decodeJpegFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::unique_ptr<void, HandleDestroyer> handle(tjInitDecompress());
  if (!handle) throw std::runtime_error("cannot start the JPEG decoder");
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  const auto size = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(handle.get(), bytes.data(), size, &width, &height, &subsampling,
                          &colorspace) != 0) {
    throw std::runtime_error(path + ": " + tjGetErrorStr2(handle.get()));
  }
  viewer::runtime::Picture picture{width, height, {}};
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // BGRX bytes are one 0xXXRRGGBB word each on a little-endian machine.
  if (tjDecompress2(handle.get(), bytes.data(), size,
                    reinterpret_cast<unsigned char*>(picture.pixels.data()), width, 0, height,
                    TJPF_BGRX, 0) != 0) {
    throw std::runtime_error(path + ": " + tjGetErrorStr2(handle.get()));
  }
  return picture;
}

}  // namespace bench
