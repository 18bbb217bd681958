#pragma once

#include <memory>
#include <memory_resource>
#include <string>

#include "viewer/runtime/window_runtime.h"

namespace viewer::runtime {

// The window runtime of the platform the program was built for. Throws RuntimeError
// when no display can be opened.
std::unique_ptr<WindowRuntime> makeWindowRuntime();

// Where decoded pictures should keep their pixels: memory that the window system can
// read in place where it offers such memory, ordinary memory elsewhere. Safe to use
// from any thread, before and after the runtime is made.
std::pmr::memory_resource& pictureMemory();

// Shows `message` in an error box titled `title` and waits until it is dismissed, where
// the platform can show one; otherwise does nothing (the caller has printed it already).
void showErrorBox(const std::string& title, const std::string& message);

}  // namespace viewer::runtime
