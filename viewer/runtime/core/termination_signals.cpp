#include "viewer/runtime/core/termination_signals.h"

#include <csignal>

namespace viewer::runtime {

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void recordTermination(int /*signal*/) { requested = 1; }

}  // namespace

void catchTerminationSignals() {
  // The handler only sets a flag: ending from inside it would skip closing the window
  // and the display connection, and could land in the middle of an Xlib call.
  std::signal(SIGTERM, recordTermination);
  std::signal(SIGINT, recordTermination);
#ifdef SIGHUP
  std::signal(SIGHUP, recordTermination);
#endif
}

bool terminationRequested() { return requested != 0; }

}  // namespace viewer::runtime
