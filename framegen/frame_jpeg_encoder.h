#pragma once

#include <cstdint>
#include <vector>

#include "rgb_image.h"

namespace framegen {

// Encodes a frame as baseline JPEG: JFIF 1.01 at 96x96 dpi, 4:2:0, quality 75, standard
// Huffman tables, no restart markers, no comment or other application segments.
std::vector<std::uint8_t> encodeFrameJpeg(const RgbImage& image);

// Encodes any picture compactly for previews (not used for the committed frames).
std::vector<std::uint8_t> encodePreviewJpeg(const RgbImage& image, int quality);

}  // namespace framegen
