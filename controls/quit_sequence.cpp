#include "viewer/dulvo_kidney.h"
#include "viewer/runtime/program_end.h"

namespace viewer {

// Hiding first makes the window vanish at once, even while the program unwinds.
void DulvoKidney::quitSequence() {
  runtime_.hideWindow();
  throw runtime::ProgramEnd{0};
}

}  // namespace viewer
