#include "controls/controls.h"
#include "viewer/runtime/program_end.h"

namespace controls {

// Hiding first makes the window vanish at once, even while the program unwinds.
void quitSequence(viewer::runtime::WindowRuntime& runtime) {
  runtime.hideWindow();
  throw viewer::runtime::ProgramEnd{0};
}

}  // namespace controls
