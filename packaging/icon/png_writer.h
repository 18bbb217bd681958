#pragma once

#include "packaging/icon/byte_buffer.h"
#include "packaging/icon/icon_picture.h"

namespace packaging::icon {

// A PNG file of `picture` in 8-bit RGBA with the sixteen-colour palette's colours and
// fully transparent pixels outside the window. The image data is stored uncompressed
// (deflate's stored blocks): icons are small, and no compression library is needed.
Bytes writePng(const IconPicture& picture);

}  // namespace packaging::icon
