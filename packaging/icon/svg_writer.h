#pragma once

#include <string>

namespace packaging::icon {

// The scalable picture of the icon: the same slanted window as the pixel pictures, drawn
// with polygons on a 256-unit square.
std::string writeSvg();

}  // namespace packaging::icon
