#pragma once

#include "viewer/frame_holders.h"
#include "viewer/runtime/window_runtime.h"

namespace viewer {

// Builds and shows the main window, then raises its activation. Never returns: the
// program ends by ProgramEnd or RuntimeError unwinding through it.
[[noreturn]] void startUp(runtime::WindowRuntime& runtime, FrameHolders& holders);

}  // namespace viewer
