#pragma once

#include <optional>
#include <vector>

#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/core/platform_window.h"
#include "viewer/runtime/web/page_input.h"

namespace viewer::runtime::web {

// The window as a page draws it: the program runs in a Web Worker, and the page that
// started it draws the window, shows the client-area images the worker makes and sends
// it the user's input and its close box. Reading yields to the worker's event loop, the
// only way anything from the page arrives.
class WebWindow final : public PlatformWindow {
 public:
  // Has the page draw the window of `layout`, its picture area empty; the page gives the
  // window the keyboard focus, and says when it has drawn it.
  void open(const FormLayout& layout, const PixelGeometry& geometry, ScreenPoint at) override;
  // The page puts the window where its layout says; there is no manager to move it.
  std::optional<PlacementSeen> lookAtPlacement() override { return std::nullopt; }
  void requestClientOrigin(ScreenPoint /*to*/) override {}
  void askManagerForClientOrigin(ScreenPoint /*to*/) override {}

  // Makes the client-area image of a picture the first time it is shown, and from then
  // on only names it: the page keeps each image, so a pass sends a few bytes.
  void paintPicture(const PictureRef& picture) override;
  // The page draws the window anew from the image it was last shown: nothing to send.
  void paintAll(const PictureRef& /*picture*/) override {}

  // Lets the worker's event loop run once, and takes the page's close box and its word
  // that the window is drawn; input that arrives stays queued for the pump.
  void readWithoutInput() override;
  void startPump() override;
  bool nextInput(std::vector<InputEvent>& into) override;

  // Has the page hide the window.
  void hide() override;

 private:
  FormLayout layout_;
  PixelGeometry geometry_;
  std::optional<PageInputTranslator> translator_;
  int inputsInPump_ = 0;               // records waiting as the pump began, not yet taken
  std::vector<PictureRef> onPage_;     // pictures whose images the page holds; id = index + 1
};

}  // namespace viewer::runtime::web
