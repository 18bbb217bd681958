#pragma once

#include <cstddef>
#include <memory_resource>
#include <string>

#include "viewer/runtime/picture.h"

namespace viewer {

// Decodes a baseline JPEG held in memory into pixels kept in `memory`. Throws
// RuntimeError naming `what` and the decoder's reason when the data is not a complete,
// valid picture.
runtime::Picture decodeJpeg(const unsigned char* data, std::size_t size, const std::string& what,
                            std::pmr::memory_resource* memory = std::pmr::get_default_resource());

}  // namespace viewer
