/*
 * Holds the main window as a local while it is shown and activated.
 */
#include "viewer/start_up.h"

#include "viewer/dulvo_kidney.h"
#include "viewer/dulvo_kidney_layout.h"

namespace viewer {

void startUp(runtime::WindowRuntime& runtime, FrameHolders& holders) {
  DulvoKidney window(runtime, holders);
  runtime.showWindow(dulvoKidneyLayout());
  // Must leave by exception: returning from a [[noreturn]] function is undefined.
  window.Form_Activate();
}

}  // namespace viewer
