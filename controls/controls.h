#pragma once

#include <cstdint>

#include "viewer/runtime/window_runtime.h"
#include "viewer/viewer_state.h"

// The event procedures' logic: each works on the viewer state alone and says whether
// the program must end. The window's Picture1_* procedures forward to them and run the
// quit sequence when asked; nothing here draws or waits.
namespace controls {

// What the window must do once a procedure has run.
enum class Outcome {
  Continue,  // go on: the loop reads the stored values on its next pass
  Quit,      // run the quit sequence
};

// A typed character, by its code in the single-byte character set.
Outcome keyPress(viewer::ViewerState& state, std::int16_t keyAscii);

// The primary button pressed and released over the picture area.
Outcome click(viewer::ViewerState& state);

// A double-click on the picture area.
Outcome doubleClick(viewer::ViewerState& state);

// Pointer motion at (x, y), in the picture area's scale units.
Outcome mouseMove(viewer::ViewerState& state, float x, float y);

// The quit sequence: hides the window, then ends the program at once with status 0.
[[noreturn]] void quitSequence(viewer::runtime::WindowRuntime& runtime);

}  // namespace controls
