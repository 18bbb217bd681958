#pragma once

#include <cstdlib>
#include <string>

namespace e2e {

// The viewer program that a suite drives: VIEWER_UNDER_TEST when set, so that every
// backend's build can be run through the same suites, or else `builtProgram`.
inline std::string programUnderTest(const char* builtProgram) {
  const char* chosen = std::getenv("VIEWER_UNDER_TEST");
  return chosen != nullptr && *chosen != '\0' ? chosen : builtProgram;
}

}  // namespace e2e
