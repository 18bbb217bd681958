#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

namespace viewer::runtime {

// A decoded picture. Pixels are row-major, one 0xXXRRGGBB word each (the top byte
// unused), so that a window surface in the usual X11 format takes them with a plain copy.
// They live in memory of the maker's choosing: a backend may hand the window system
// memory that it can read in place (see pictureMemory()).
struct Picture {
  int width = 0;   // in pixels
  int height = 0;  // in pixels
  std::pmr::vector<std::uint32_t> pixels;
};

// Frame holders, the frame table and the picture area share one decoded picture:
// assigning a reference never copies pixels.
using PictureRef = std::shared_ptr<const Picture>;

}  // namespace viewer::runtime
