#pragma once

#include <vector>

#include "rgb_image.h"

namespace framegen {

// Lays frames out in a grid of box-filtered thumbnails, `columns` across, left to right.
RgbImage makeContactSheet(const std::vector<RgbImage>& frames, int columns, int shrinkFactor);

}  // namespace framegen
