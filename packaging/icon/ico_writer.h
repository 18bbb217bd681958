#pragma once

#include <vector>

#include "packaging/icon/byte_buffer.h"
#include "packaging/icon/icon_picture.h"

namespace packaging::icon {

// One picture of an icon file and the colour depth to store it at.
struct IcoImage {
  IconPicture picture;
  int bitsPerPixel = 4;  // 1 (black and white) or 4 (sixteen colours)
};

// An icon file holding `images` in the given order, each as a device-independent bitmap
// with its palette and an AND mask that marks the transparent pixels.
Bytes writeIco(const std::vector<IcoImage>& images);

}  // namespace packaging::icon
