/*
 * Turns a picture's parts into indices of the header's two colour tables.
 */
#include "packaging/icon/palette.h"

namespace packaging::icon {

namespace {

// Positions in kSixteenColours: a change to that table's order must be made here too.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kCyan = 14;
constexpr std::uint8_t kWhite = 15;

}  // namespace

std::uint8_t sixteenColourIndex(Part part) {
  switch (part) {
    case Part::kTitleBar: return kCyan;
    case Part::kBody: return kWhite;
    case Part::kOutline:
    case Part::kTransparent: break;
  }
  return kBlack;
}

std::uint8_t twoColourIndex(Part part) { return part == Part::kBody ? 1 : 0; }

}  // namespace packaging::icon
