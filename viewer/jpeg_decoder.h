#pragma once

#include <cstddef>
#include <string>

#include "viewer/runtime/picture.h"

namespace viewer {

// Decodes a baseline JPEG held in memory. Throws RuntimeError naming `what` and the
// decoder's reason when the data is not a complete, valid picture.
runtime::Picture decodeJpeg(const unsigned char* data, std::size_t size, const std::string& what);

}  // namespace viewer
