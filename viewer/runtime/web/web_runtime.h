#pragma once

#include <optional>
#include <vector>

#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/core/steady_pacer.h"
#include "viewer/runtime/web/page_input.h"
#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime::web {

// The window runtime in a browser: the program runs in a Web Worker, and the page that
// started it draws the window, shows the client-area images the worker makes and sends
// it the user's input. A close from the page ends the worker from outside.
class WebRuntime final : public WindowRuntime {
 public:
  // Has the page draw the window from the layout, its picture area empty; the page gives
  // the window the keyboard focus.
  void showWindow(const FormLayout& layout) override;
  // Makes the client-area image of a picture the first time it is shown, and from then on
  // only names it: the page keeps each image, so a pass sends a few bytes.
  void setPicture(const PictureRef& picture) override;
  // Lets the worker's event loop run once, then handles every input record that has
  // arrived from the page.
  void doEvents(EventProcedures& procedures) override;
  // Lets the worker's event loop run once and handles nothing: input that arrives stays
  // queued for the pump.
  void keepWindowAlive() override;
  // Has the page hide the window.
  void hideWindow() override;
  // Paces busy counts on the worker's clock, performance.now(), and keeps the window
  // alive meanwhile.
  CountPacer& pacer() override { return pacer_; }

 private:
  void newImage(const PictureRef& picture);

  FormLayout layout_;
  PixelGeometry geometry_;
  std::optional<PageInputTranslator> translator_;
  std::vector<InputEvent> events_;     // from one input record, kept for its capacity
  std::vector<PictureRef> onPage_;     // pictures whose images the page holds; id = index + 1
  const Picture* shown_ = nullptr;     // the picture on show
  // The browser ends a worker only when it comes back to its event loop: every few
  // milliseconds of a count it does, for a few microseconds, so that the page's close
  // box ends the program at once, not when the count is over.
  SteadyPacer pacer_{[this] { keepWindowAlive(); }};
};

}  // namespace viewer::runtime::web
