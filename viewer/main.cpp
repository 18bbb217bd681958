#include <memory>

#include "viewer/embedded_frames.h"
#include "viewer/frame_set.h"
#include "viewer/program.h"
#include "viewer/runtime/platform.h"

int main() {
  return viewer::runProgram([] {
    // Decoding starts first so that it overlaps opening the window.
    return std::make_unique<viewer::EmbeddedFrameSet>(viewer::embeddedFrames(),
                                                      &viewer::runtime::pictureMemory());
  });
}
