#include "bench/jpeg_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "viewer/jpeg_decoder.h"

namespace bench {

// The viewer's own decoder, so that the benchmarks look for the very pixels it shows.
viewer::runtime::Picture decodeJpegFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  return viewer::decodeJpeg(bytes.data(), bytes.size(), path);
}

}  // namespace bench
