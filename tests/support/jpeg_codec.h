#pragma once

#include <string>

#include "viewer/runtime/picture.h"

namespace testkit {

// Decodes the JPEG file at `path` into XRGB words; throws std::runtime_error on failure.
viewer::runtime::Picture decodeJpegFile(const std::string& path);

// Encodes `picture` as a JPEG file at `path`; throws std::runtime_error on failure.
void encodeJpegFile(const viewer::runtime::Picture& picture, const std::string& path);

}  // namespace testkit
