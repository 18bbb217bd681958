#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "viewer/frame_holders.h"

namespace viewer {

// The bytes of one file built into the program.
struct EmbeddedFile {
  const unsigned char* data;
  std::size_t size;
};

// The JPEG files of Image1 to Image24, in holder order.
std::span<const EmbeddedFile, kFrameCount> embeddedFrames();

}  // namespace viewer
