#pragma once

#include <functional>
#include <memory>

#include "viewer/frame_holders.h"

namespace viewer {

// Builds the frame holders of one program.
using FrameHoldersMaker = std::function<std::unique_ptr<FrameHolders>()>;

// The whole program: builds the frame holders, runs the viewer on the platform's window
// runtime until it ends, and returns the exit status. Ending on purpose ends the process
// at once with status 0; a runtime error is reported on standard error and in the
// platform's error box, and gives status 1.
int runProgram(const FrameHoldersMaker& makeHolders);

}  // namespace viewer
