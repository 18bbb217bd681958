#include "viewer/runtime/platform.h"
#include "viewer/runtime/core/core_runtime.h"
#include "viewer/runtime/web/page_link.h"
#include "viewer/runtime/web/web_window.h"

namespace viewer::runtime {

std::unique_ptr<WindowRuntime> makeWindowRuntime() {
  return std::make_unique<CoreRuntime>(std::make_unique<web::WebWindow>(), &web::workerNow);
}

// The page gets copies of the pictures' pixels; any memory serves.
std::pmr::memory_resource& pictureMemory() { return *std::pmr::get_default_resource(); }

// The page shows the box; the worker cannot wait for it to be dismissed, and need not:
// the page ends the program as it shows it.
void showErrorBox(const std::string& title, const std::string& message) {
  web::postErrorBox(title, message);
}

}  // namespace viewer::runtime
