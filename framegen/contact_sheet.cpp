/*
 * Shrinks each frame by a whole factor, averaging blocks of pixels, and pastes the results row by
 * row into one black sheet. The first frame's size sets the cells, so the frames must all be of
 * that size.
 */
#include "contact_sheet.h"

#include <cstddef>

namespace framegen {
namespace {

// Averages a shrinkFactor-square block of the frame into the sheet's pixel.
void copyThumbnail(const RgbImage& frame, int shrink, int left, int top, RgbImage& sheet) {
  // Whole blocks only: a width of 1024 shrunk by 5 gives 204 columns, and the last 4 pixels of
  // each row are left out.
  const int w = frame.width / shrink;
  const int h = frame.height / shrink;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        int total = 0;
        for (int dy = 0; dy < shrink; ++dy) {
          for (int dx = 0; dx < shrink; ++dx) {
            total += frame.pixels[frame.offset(x * shrink + dx, y * shrink + dy) + static_cast<std::size_t>(channel)];
          }
        }
        sheet.pixels[sheet.offset(left + x, top + y) + static_cast<std::size_t>(channel)] =
            static_cast<std::uint8_t>(total / (shrink * shrink));
      }
    }
  }
}

}  // namespace

RgbImage makeContactSheet(const std::vector<RgbImage>& frames, int columns, int shrinkFactor) {
  if (frames.empty()) return {};
  const int thumbW = frames.front().width / shrinkFactor;
  const int thumbH = frames.front().height / shrinkFactor;
  const int count = static_cast<int>(frames.size());
  // Rounds up: 24 frames in 5 columns give (24 + 4) / 5 = 5 rows, the last with one empty cell.
  const int rows = (count + columns - 1) / columns;
  const int gap = 4;
  RgbImage sheet = RgbImage::black(columns * (thumbW + gap), rows * (thumbH + gap));
  for (int i = 0; i < count; ++i) {
    copyThumbnail(frames[static_cast<std::size_t>(i)], shrinkFactor, (i % columns) * (thumbW + gap),
                  (i / columns) * (thumbH + gap), sheet);
  }
  return sheet;
}

}  // namespace framegen
