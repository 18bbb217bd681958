#pragma once

namespace viewer::runtime {

// Thrown to end the program at once from deep inside an event pump; main() catches
// it and returns exitStatus. Unwinding leaves the suspended playback loop behind
// for good. Ending on purpose is not an error, so this is no std::exception.
struct ProgramEnd {
  int exitStatus = 0;
};

}  // namespace viewer::runtime
