/*
 * Builds the client area as one RGBA buffer by painting in layers: first the face around the
 * picture area, then the fills inside it, then the picture's own pixels. Later layers overwrite
 * earlier ones, so the order of the steps decides what shows. The geometry helpers choose the
 * rectangles and colours, while the code here clips the fills and converts packed colours to
 * bytes.
 */
#include "viewer/runtime/web/client_image.h"

#include <algorithm>

#include "viewer/runtime/core/window_paint.h"

namespace viewer::runtime::web {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

// Expects red in bits 16 to 23, so 0x123456 becomes the bytes 12 34 56 FF; whatever the top byte
// holds is dropped.
void putPixel(std::uint8_t* at, std::uint32_t rgb) {
  at[0] = static_cast<std::uint8_t>(rgb >> 16);
  at[1] = static_cast<std::uint8_t>(rgb >> 8);
  at[2] = static_cast<std::uint8_t>(rgb);
  at[3] = 0xFF;
}

// `rect` is clipped to the image: the fills never reach past the client area, but a
// picture area's lines may.
void fill(std::vector<std::uint8_t>& image, int width, int height, const FilledRect& f) {
  // Clipping may leave right <= left or bottom <= top, and then the loops draw nothing. With a
  // left of -2 and a width of 5, columns 0 to 2 are painted.
  const int left = std::max(f.rect.left, 0);
  const int top = std::max(f.rect.top, 0);
  const int right = std::min(f.rect.left + f.rect.width, width);
  const int bottom = std::min(f.rect.top + f.rect.height, height);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      putPixel(&image[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)) *
                      kBytesPerPixel],
               f.colour);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> composeClientImage(const PixelGeometry& geometry, const Picture* picture) {
  const int width = geometry.client.width;
  const int height = geometry.client.height;
  // Clamping comes before the cast because a negative dimension would turn into a huge size_t.
  std::vector<std::uint8_t> image(static_cast<std::size_t>(std::max(width, 0)) *
                                  static_cast<std::size_t>(std::max(height, 0)) * kBytesPerPixel);
  for (const FilledRect& f : faceAroundPictureArea(geometry, width, height)) {
    fill(image, width, height, f);
  }
  for (const FilledRect& f : pictureAreaFills(geometry, picture)) fill(image, width, height, f);
  // `picture` is dereferenced inside the loop without a check, so a null picture relies on this
  // rectangle having no rows.
  const PixelRect blit = pictureBlit(geometry, picture, width, height);
  for (int row = 0; row < blit.height; ++row) {
    // Source rows step by the picture's full width, not the width drawn: for a picture 100 wide of
    // which 80 columns are drawn, row 2 still starts at pixel 200.
    const std::uint32_t* source =
        picture->pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(picture->width);
    std::uint8_t* target = &image[(static_cast<std::size_t>(blit.top + row) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(blit.left)) *
                                  kBytesPerPixel];
    for (int column = 0; column < blit.width; ++column) {
      putPixel(target + static_cast<std::size_t>(column) * kBytesPerPixel, source[column]);
    }
  }
  return image;
}

}  // namespace viewer::runtime::web
