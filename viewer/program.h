#pragma once

#include <functional>
#include <memory>

#include "viewer/frame_holders.h"
#include "viewer/runtime/window_runtime.h"

namespace viewer {

// Builds the frame holders of one program.
using FrameHoldersMaker = std::function<std::unique_ptr<FrameHolders>()>;

// Puts a runtime of a test build's own over the platform's, which it must outlive.
using RuntimeWrapper =
    std::function<std::unique_ptr<runtime::WindowRuntime>(runtime::WindowRuntime& platform)>;

// The whole program: builds the frame holders, runs the viewer on the platform's window
// runtime (or on what `wrap` puts over it) until it ends, and returns the exit status.
// Ending on purpose ends the process at once with status 0; a runtime error is reported
// on standard error and in the platform's error box, and gives status 1.
int runProgram(const FrameHoldersMaker& makeHolders, const RuntimeWrapper& wrap = {});

}  // namespace viewer
