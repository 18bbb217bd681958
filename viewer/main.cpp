#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "viewer/embedded_frames.h"
#include "viewer/frame_set.h"
#include "viewer/runtime/platform.h"
#include "viewer/runtime/program_end.h"
#include "viewer/runtime/runtime_error.h"
#include "viewer/start_up.h"

namespace {

constexpr const char* kProgramName = "dulvokidney";

int reportRuntimeError(const std::string& message) {
  std::cerr << kProgramName << ": " << message << '\n';
  viewer::runtime::showErrorBox("DulvoKidney: error", message);
  return 1;
}

// Runs the viewer until the program ends on purpose, and returns its exit status. The
// window and the display connection are gone by the time it returns.
int runViewer(viewer::FrameHolders& holders) {
  try {
    const std::unique_ptr<viewer::runtime::WindowRuntime> runtime =
        viewer::runtime::makeWindowRuntime();
    viewer::startUp(*runtime, holders);
  } catch (const viewer::runtime::ProgramEnd& end) {
    return end.exitStatus;
  }
  return 0;
}

}  // namespace

int main() {
  try {
    // Decoding starts first so that it overlaps opening the window.
    viewer::EmbeddedFrameSet holders(viewer::embeddedFrames(),
                                     &viewer::runtime::pictureMemory());
    const int status = runViewer(holders);
    // The decoded frames are held until the program ends, and the system takes them
    // back at once: freeing 72 MiB picture by picture first would only hold up the end
    // that the user asked for.
    std::_Exit(status);
  } catch (const viewer::runtime::RuntimeError& error) {
    return reportRuntimeError(error.what());
  } catch (const std::exception& error) {
    return reportRuntimeError(std::string("unexpected failure: ") + error.what());
  }
}
