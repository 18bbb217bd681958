#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "viewer/runtime/core/platform_window.h"
#include "viewer/runtime/xlib/own_requests.h"
#include "viewer/runtime/x11/shared_picture_memory.h"
#include "viewer/runtime/x11/window_painter.h"
#include "viewer/runtime/x11/x_event_translator.h"

namespace viewer::runtime::x11 {

// The window on Xlib: one fixed-size window, its frames shown from shared memory where
// the server can read it, every property a window manager reads set by the program
// itself, and each of its own requests watched for failure.
class X11Window final : public PlatformWindow {
 public:
  // Opens the display named by DISPLAY; throws RuntimeError when it cannot, or when it
  // offers no 24-bit true colour. `memory` is where the frames' pixels live (may be null).
  explicit X11Window(const SharedPictureMemory* memory);
  ~X11Window() override;
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  // Builds the window with every property a window manager reads, then maps it.
  void open(const FormLayout& layout, const PixelGeometry& geometry, ScreenPoint at) override;
  std::optional<PlacementSeen> lookAtPlacement() override;
  void requestClientOrigin(ScreenPoint to) override;
  void askManagerForClientOrigin(ScreenPoint to) override;
  // A manager still starting up may drop a map request (openbox does): a window that no
  // running manager has taken on by now is shown once more.
  void placementSettled(const PlacementSeen& seen) override;
  void paintPicture(const PictureRef& picture) override;
  void paintAll(const PictureRef& picture) override;
  // Takes what cannot wait for the pump (XCheckIfEvent reads whatever the connection
  // holds, without waiting, before it picks): Expose, resizes, the window destroyed,
  // the manager's close request and ping.
  void readWithoutInput() override;
  void startPump() override;
  bool nextInput(std::vector<InputEvent>& into) override;
  void throwIfFailed() override;
  // Withdraws the window and waits until the server has taken it away.
  void hide() override;

 private:
  void createWindow(ScreenPoint at);
  void handleUrgent(XEvent& event);

  const SharedPictureMemory* memory_;
  Display* display_;
  std::optional<xlib::OwnRequests> ownRequests_;
  Atom protocols_;
  Atom deleteWindow_;
  Atom ping_;
  FormLayout layout_;
  PixelGeometry geometry_;
  Window window_ = None;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  std::optional<WindowPainter> painter_;
  std::optional<XEventTranslator> translator_;
  int waiting_ = 0;  // events the pump still has to go through
};

}  // namespace viewer::runtime::x11
