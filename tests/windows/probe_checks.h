#pragma once

// The checks of the Windows probes: each prints one line, "ok" or "FAILED", as it runs,
// so that a probe that hangs or crashes still shows how far it came.

#include <cstdio>
#include <string>

namespace probe {

inline int failures = 0;

// printf-style text for the checks' lines.
template <typename... Values>
std::string text(const char* format, Values... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

inline void check(bool passed, const std::string& what) {
  std::printf("%s: %s\n", passed ? "ok" : "FAILED", what.c_str());
  std::fflush(stdout);
  if (!passed) ++failures;
}

// Prints the outcome of every check, and returns the probe's exit status.
inline int verdict() {
  std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks failed");
  return failures == 0 ? 0 : 1;
}

}  // namespace probe
