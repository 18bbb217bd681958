#pragma once

#include <optional>
#include <vector>

#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/input_event.h"
#include "viewer/runtime/picture.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/core/placement_keeper.h"

namespace viewer::runtime {

// What a window system has told of the window that cannot wait for the pump.
struct WindowNews {
  // Set only when the window system asks for the window's contents: once it has put the
  // window on screen (X's first Expose, SDL's shown window, the page's word that it has
  // drawn it), and whenever it is exposed, restored or resized; never by open() itself.
  // Until the first such request nothing painted is known to be on screen.
  bool needsPaint = false;
  bool closeRequested = false;  // the close box, or the window manager on the user's behalf
  bool destroyed = false;       // by another program: nothing is left to show
};

// The primitives of one window system that the runtime core is built on: a window to
// open, move, paint and hide, and its events read without waiting. A backend is one of
// these; the order of things, the watch inside a count, placement and the picture on
// show are the core's (CoreRuntime).
class PlatformWindow {
 public:
  virtual ~PlatformWindow() = default;

  // Makes the window of `layout` with its client area at `at`, and shows it holding the
  // keyboard focus; a window made before is given up. Throws RuntimeError.
  virtual void open(const FormLayout& layout, const PixelGeometry& geometry, ScreenPoint at) = 0;
  // Where the client area is and what the window manager has done with the window;
  // nothing where the platform places windows its own way.
  virtual std::optional<PlacementSeen> lookAtPlacement() = 0;
  // Asks for the client area's top-left corner at `to` by the window system's request.
  virtual void requestClientOrigin(ScreenPoint to) = 0;
  // Asks the window manager for the same in a message of its own, where it takes one.
  virtual void askManagerForClientOrigin(ScreenPoint to) = 0;
  // The placement is settled as `seen` shows it.
  virtual void placementSettled(const PlacementSeen& /*seen*/) {}

  // Shows `picture` in the drawing area of the window.
  virtual void paintPicture(const PictureRef& picture) = 0;
  // Paints the whole client area, at its size now, with `picture` in its drawing area.
  virtual void paintAll(const PictureRef& picture) = 0;

  // Reads what the window system holds for the window, without waiting, into news():
  // the input stays queued for the pump.
  virtual void readWithoutInput() = 0;
  // A pump begins: nextInput() goes through the events waiting now.
  virtual void startPump() {}
  // Appends to `into` the input events of the next event waiting, if any (there may be
  // none in it); false when no event is left.
  virtual bool nextInput(std::vector<InputEvent>& into) = 0;
  // Throws RuntimeError for a failed operation of the program's own that the last
  // reading brought word of.
  virtual void throwIfFailed() {}

  // Takes the window off the screen and waits until the window system has done so.
  virtual void hide() = 0;

  WindowNews& news() { return news_; }

 protected:
  PlatformWindow() = default;
  PlatformWindow(const PlatformWindow&) = default;
  PlatformWindow& operator=(const PlatformWindow&) = default;

  WindowNews news_;
};

}  // namespace viewer::runtime
