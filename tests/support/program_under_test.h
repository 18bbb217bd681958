#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace testkit {

// Whether the suites drive the build's SDL program (VIEWER_BACKEND=sdl) rather than the
// one installed as dulvokidney. CTest runs every viewer suite both ways.
inline bool sdlProgramUnderTest() {
  const char* backend = std::getenv("VIEWER_BACKEND");
  return backend != nullptr && std::string_view(backend) == "sdl";
}

// The viewer program that a suite drives: VIEWER_UNDER_TEST when set, so that any
// build of it can be run through the same suites; else the build's program on the
// backend under test.
inline std::string programUnderTest() {
  const char* chosen = std::getenv("VIEWER_UNDER_TEST");
  if (chosen != nullptr && *chosen != '\0') return chosen;
  return sdlProgramUnderTest() ? DULVOKIDNEY_SDL_PATH : DULVOKIDNEY_PATH;
}

}  // namespace testkit
