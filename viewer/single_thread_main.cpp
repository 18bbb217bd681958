// The program as the page runs it, on one thread (the browser's worker): there is no
// thread to decode on beside the window, so each frame is decoded as its slot is filled,
// from the file that the page hands over as the browser reads it.
#include <memory>

#include "viewer/on_demand_frame_set.h"
#include "viewer/program.h"
#include "viewer/runtime/platform.h"
#include "viewer/runtime/web/page_link.h"

int main() {
  return viewer::runProgram([] {
    return std::make_unique<viewer::OnDemandFrameSet>(&viewer::runtime::web::takePageFrameFile,
                                                      &viewer::runtime::web::awaitPageFrameFile,
                                                      &viewer::runtime::pictureMemory());
  });
}
