// The program where it runs on one thread (the browser's worker): there is no thread to
// decode on beside the window, so each frame is decoded as its slot is filled.
#include <memory>

#include "viewer/embedded_frames.h"
#include "viewer/on_demand_frame_set.h"
#include "viewer/program.h"
#include "viewer/runtime/platform.h"

int main() {
  return viewer::runProgram([] {
    return std::make_unique<viewer::OnDemandFrameSet>(viewer::embeddedFrames(),
                                                      &viewer::runtime::pictureMemory());
  });
}
