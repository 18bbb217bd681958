/*
 * Reads DISPLAY from the environment afresh on each call and keeps no state.
 */
#include "viewer/runtime/xlib/display_name.h"

#include <cstdlib>

namespace viewer::runtime::xlib {

std::string describeDisplayAskedFor() {
  const char* display = std::getenv("DISPLAY");
  // An empty value counts as unset; the null test comes first because it guards the dereference.
  return display == nullptr || *display == '\0' ? std::string("DISPLAY is not set")
                                                 : "DISPLAY is " + std::string(display);
}

}  // namespace viewer::runtime::xlib
