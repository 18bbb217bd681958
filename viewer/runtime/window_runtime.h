#pragma once

#include <cstdint>

#include "viewer/runtime/form_layout.h"
#include "viewer/runtime/picture.h"

namespace viewer::runtime {

// The event procedures of the picture area. The pump calls them, one at a time and to
// completion, nested inside the caller of doEvents().
class EventProcedures {
 public:
  // A typed character: its code in the single-byte character set.
  virtual void Picture1_KeyPress(std::int16_t& KeyAscii) = 0;
  // The primary button pressed and released over the picture area.
  virtual void Picture1_Click() = 0;
  // A second press within the double-click time and distance; a click came first.
  virtual void Picture1_DblClick() = 0;
  // Pointer motion, X and Y in the picture area's scale units.
  virtual void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                                  float& Y) = 0;

 protected:
  EventProcedures() = default;
  EventProcedures(const EventProcedures&) = default;
  EventProcedures& operator=(const EventProcedures&) = default;
  ~EventProcedures() = default;
};

// Paces the iterations of a busy count (the empty body of a counted loop).
class CountPacer {
 public:
  virtual ~CountPacer() = default;
  // A count is about to start.
  virtual void startCount() = 0;
  // One iteration of the count's empty body; it really runs and is never skipped.
  virtual void iteration() = 0;
};

// The services that the window relies on. One thread; nothing here is locked.
class WindowRuntime {
 public:
  virtual ~WindowRuntime() = default;
  // Builds the window from its layout and shows it, the picture area empty and holding
  // the keyboard focus. Throws RuntimeError when the window cannot be made.
  virtual void showWindow(const FormLayout& layout) = 0;
  // Replaces the picture that the picture area shows (an empty reference empties it); on
  // screen by the next pump at the latest. Throws RuntimeError on failure.
  virtual void setPicture(const PictureRef& picture) = 0;
  // Runs the procedures of the events waiting now, then returns without waiting for
  // more. A close request or the window destroyed from outside throws ProgramEnd{0}; a
  // failed window operation throws RuntimeError.
  virtual void doEvents(EventProcedures& procedures) = 0;
  // Keeps the window alive where the program waits outside any pump (a frame still
  // decoding): does only what the watch inside a count does (paints again after an
  // Expose, answers a manager's ping, keeps the placement) and runs no event procedure;
  // input stays queued for the next pump. A close request, the window destroyed or a
  // termination signal throws ProgramEnd{0}.
  virtual void keepWindowAlive() = 0;
  // True once the picture set last is drawn in the window as the screen shows it. A
  // window system that asks to have the window drawn when it puts it up answers only
  // after that; runtimes that show a picture as it is set always answer true.
  virtual bool pictureOnScreen() const { return true; }
  // The parameterless window operation run just before the program ends: hides it.
  virtual void hideWindow() = 0;
  // Paces busy counts.
  virtual CountPacer& pacer() = 0;
};

}  // namespace viewer::runtime
