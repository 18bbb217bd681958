#pragma once

#include <chrono>

#include "tests/support/polling.h"
#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/x11/x11_window.h"

namespace viewer::runtime::x11 {

// Opens `window` from `layout` at the screen's corner and waits for the server's first
// Expose, as the runtime would before its picture is known to be on screen; the news
// is cleared after it. False when the Expose never came.
inline bool openUntilFirstExpose(X11Window& window, const FormLayout& layout) {
  window.open(layout, pixelGeometry(layout), {0, 0});
  const bool exposed = testkit::waitUntil(
      [&] {
        window.readWithoutInput();
        return window.news().needsPaint;
      },
      std::chrono::seconds(5));
  window.news() = {};
  return exposed;
}

}  // namespace viewer::runtime::x11
