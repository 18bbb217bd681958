#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <vector>

#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/placement_keeper.h"
#include "viewer/runtime/steady_pacer.h"
#include "viewer/runtime/window_runtime.h"
#include "viewer/runtime/x11/own_requests.h"
#include "viewer/runtime/x11/shared_picture_memory.h"
#include "viewer/runtime/x11/window_painter.h"
#include "viewer/runtime/x11/x_event_translator.h"

namespace viewer::runtime::x11 {

// The window runtime on Xlib: one fixed-size window, its frames shown from shared
// memory where the server can read it.
class X11Runtime final : public WindowRuntime {
 public:
  // Opens the display named by DISPLAY; throws RuntimeError when it cannot, or when it
  // offers no 24-bit true colour. `memory` is where the frames' pixels live (may be null).
  explicit X11Runtime(const SharedPictureMemory* memory);
  ~X11Runtime() override;
  X11Runtime(const X11Runtime&) = delete;
  X11Runtime& operator=(const X11Runtime&) = delete;

  // Builds the window with every property a window manager reads, then maps it.
  void showWindow(const FormLayout& layout) override;
  // Keeps the reference and paints it at once when it is a new one.
  void setPicture(const PictureRef& picture) override;
  // Handles the events waiting at its call, then returns. A close request, the window
  // destroyed or a termination signal throws ProgramEnd{0}; a failed operation of the
  // program's own throws RuntimeError.
  void doEvents(EventProcedures& procedures) override;
  // What the watch inside a count does, and nothing more.
  void keepWindowAlive() override;
  // Withdraws the window and waits until the server has taken it away.
  void hideWindow() override;
  // Paces busy counts, and watches meanwhile for what must not wait for the pump.
  CountPacer& pacer() override { return pacer_; }

 private:
  void openWindowAt(ScreenPoint at);
  void createWindow(ScreenPoint at);
  void keepPlacement();
  void paintAll();
  void takeUrgentEvents();
  void handleUrgent(XEvent& event);
  void endIfRequested() const;
  void endIfRequestedOrFailed();
  std::uint32_t milliseconds() const;

  const SharedPictureMemory* memory_;
  Display* display_;
  std::optional<OwnRequests> ownRequests_;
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
  std::optional<PlacementKeeper> placement_;
  std::vector<InputEvent> events_;  // translated from one X event, kept for its capacity
  PictureRef picture_;
  bool needsPaint_ = false;      // exposed or resized: the whole window again
  bool closeRequested_ = false;  // the window manager asked, on the user's behalf
  bool windowDestroyed_ = false;  // by another program: nothing is left to show
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  SteadyPacer pacer_{[this] { keepWindowAlive(); }};
};

}  // namespace viewer::runtime::x11
