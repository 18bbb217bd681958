#pragma once

#include "viewer/runtime/form_layout.h"

namespace e2e {

// The viewer's real window layout: what the backend probe shows.
inline viewer::runtime::FormLayout probeLayout() {
  viewer::runtime::FormLayout layout;
  layout.caption =
      "Dulvo   SingleCylinder SingleShaft Pin Section                 Use: SpaceBar + - / * "
      "mouse , .      ESC to Quit";
  layout.clientLeft = 45;
  layout.clientTop = 435;
  layout.clientWidth = 15270;
  layout.clientHeight = 11040;
  layout.pictureArea = {0, 0, 15270, 11520, 2, {0.0f, 0.0f, 14.882806f, 29.84375f}};
  return layout;
}

}  // namespace e2e
