#include "viewer/runtime/platform.h"
#include "viewer/runtime/core/core_runtime.h"
#include "viewer/runtime/sdl/error_box.h"
#include "viewer/runtime/sdl/sdl_window.h"

namespace viewer::runtime {

std::unique_ptr<WindowRuntime> makeWindowRuntime() {
  return std::make_unique<CoreRuntime>(std::make_unique<sdl::SdlWindow>());
}

// SDL copies pictures into its window surface; any memory serves.
std::pmr::memory_resource& pictureMemory() { return *std::pmr::get_default_resource(); }

void showErrorBox(const std::string& title, const std::string& message) {
  sdl::showErrorBox(title, message);
}

}  // namespace viewer::runtime
