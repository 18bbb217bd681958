#pragma once

#include "viewer/runtime/form_layout.h"

namespace viewer {

// The stored layout of the main window, in layout units (15 to a pixel). The picture
// area is 32 pixels taller than the client area: its bottom rows are never seen.
inline runtime::FormLayout dulvoKidneyLayout() {
  runtime::FormLayout layout;
  layout.caption =
      "Dulvo   SingleCylinder SingleShaft Pin Section                 "
      "Use: SpaceBar + - / * mouse , .      ESC to Quit";
  layout.captionKeys = " +-/*,.\x1b";
  layout.clientLeft = 45;
  layout.clientTop = 435;
  layout.clientWidth = 15270;
  layout.clientHeight = 11040;
  layout.pictureArea.left = 0;
  layout.pictureArea.top = 0;
  layout.pictureArea.width = 15270;
  layout.pictureArea.height = 11520;
  layout.pictureArea.borderPixels = 2;
  layout.pictureArea.scale = {0.0F, 0.0F, 14.882806F, 29.84375F};
  return layout;
}

}  // namespace viewer
