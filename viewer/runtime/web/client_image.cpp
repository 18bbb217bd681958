#include "viewer/runtime/web/client_image.h"

#include <algorithm>

namespace viewer::runtime::web {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

// A picture area's lines may reach past the client area; a canvas would draw a rectangle
// of negative size backwards, so what is left of one is never less than empty.
void addClipped(std::vector<FilledRect>& fills, const FilledRect& f, int width, int height) {
  const int left = std::max(f.rect.left, 0);
  const int top = std::max(f.rect.top, 0);
  const int right = std::min(f.rect.left + f.rect.width, width);
  const int bottom = std::min(f.rect.top + f.rect.height, height);
  if (right <= left || bottom <= top) return;
  fills.push_back({{left, top, right - left, bottom - top}, f.colour});
}

}  // namespace

ClientImage composeClientImage(const PixelGeometry& geometry, const Picture* picture) {
  const int width = geometry.client.width;
  const int height = geometry.client.height;
  ClientImage image;
  for (const FilledRect& f : faceAroundPictureArea(geometry, width, height)) {
    addClipped(image.fills, f, width, height);
  }
  for (const FilledRect& f : pictureAreaFills(geometry, picture)) {
    addClipped(image.fills, f, width, height);
  }
  image.blit = pictureBlit(geometry, picture, width, height);
  const PixelRect& blit = image.blit;
  image.pixels.resize(static_cast<std::size_t>(std::max(blit.width, 0)) *
                      static_cast<std::size_t>(std::max(blit.height, 0)) * kBytesPerPixel);
  std::uint8_t* target = image.pixels.data();
  for (int row = 0; row < blit.height; ++row) {
    const std::uint32_t* source =
        picture->pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(picture->width);
    for (int column = 0; column < blit.width; ++column, target += kBytesPerPixel) {
      const std::uint32_t rgb = source[column];
      target[0] = static_cast<std::uint8_t>(rgb >> 16);
      target[1] = static_cast<std::uint8_t>(rgb >> 8);
      target[2] = static_cast<std::uint8_t>(rgb);
      target[3] = 0xFF;
    }
  }
  return image;
}

}  // namespace viewer::runtime::web
