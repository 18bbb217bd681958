#pragma once

#include <string>

#include "viewer/runtime/picture.h"

namespace bench {

// Decodes the JPEG file at `path` the way the viewer decodes its frames, into 0x00RRGGBB
// words; throws std::runtime_error on failure.
viewer::runtime::Picture decodeJpegFile(const std::string& path);

}  // namespace bench
