#pragma once

#include <stdexcept>
#include <string>

namespace viewer::runtime {

// Thrown to end the program at once from deep inside an event pump; main() catches
// it and returns exitStatus. Unwinding leaves the suspended playback loop behind
// for good. Ending on purpose is not an error, so this is no std::exception.
struct ProgramEnd {
  int exitStatus = 0;
};

// A failed runtime operation: what failed, and the underlying reason. Reported once
// by main(), which then ends the program with a non-zero status.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(const std::string& what, const std::string& reason)
      : std::runtime_error(reason.empty() ? what : what + ": " + reason) {}
};

}  // namespace viewer::runtime
