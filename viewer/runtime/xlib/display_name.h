#pragma once

#include <string>

namespace viewer::runtime::xlib {

// The X display that the user asked for, in words ("DISPLAY is :1", "DISPLAY is not
// set"), for the message when it cannot be opened.
std::string describeDisplayAskedFor();

}  // namespace viewer::runtime::xlib
