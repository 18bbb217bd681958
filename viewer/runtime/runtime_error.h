#pragma once

#include <stdexcept>
#include <string>

namespace viewer::runtime {

// A failed runtime operation: what failed, and the underlying reason. Reported once
// by main(), which then ends the program with a non-zero status.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(const std::string& what, const std::string& reason)
      : std::runtime_error(reason.empty() ? what : what + ": " + reason) {}
};

}  // namespace viewer::runtime
