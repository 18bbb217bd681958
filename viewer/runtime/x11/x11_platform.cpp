/*
 * Connects the platform-neutral entry points to X11. Pictures are allocated from the same resource
 * the window is given, so it can look up a picture's shared segment by address.
 */
#include "viewer/runtime/platform.h"
#include "viewer/runtime/core/core_runtime.h"
#include "viewer/runtime/x11/error_box.h"
#include "viewer/runtime/x11/shared_picture_memory.h"
#include "viewer/runtime/x11/x11_window.h"

namespace viewer::runtime {

namespace {

x11::SharedPictureMemory& sharedPictureMemory() {
  // Built on first use, whichever caller comes first.
  static x11::SharedPictureMemory memory;
  return memory;
}

}  // namespace

std::pmr::memory_resource& pictureMemory() { return sharedPictureMemory(); }

std::unique_ptr<WindowRuntime> makeWindowRuntime() {
  return std::make_unique<CoreRuntime>(std::make_unique<x11::X11Window>(&sharedPictureMemory()));
}

void showErrorBox(const std::string& title, const std::string& message) {
  x11::showErrorBox(title, message);
}

}  // namespace viewer::runtime
