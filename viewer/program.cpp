#include "viewer/program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "viewer/runtime/platform.h"
#include "viewer/runtime/program_end.h"
#include "viewer/runtime/runtime_error.h"
#include "viewer/start_up.h"

namespace viewer {
namespace {

constexpr const char* kProgramName = "dulvokidney";

// Through stdio, not iostreams: this is the program's only text output, and iostreams
// bring their whole locale machinery into the page's WebAssembly, nearly half its code,
// which the browser must read and compile before frame 0.
int reportRuntimeError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
  runtime::showErrorBox("DulvoKidney: error", message);
  return 1;
}

// Runs the viewer until the program ends on purpose, and returns its exit status. The
// window and the display connection are gone by the time it returns.
int runViewer(FrameHolders& holders, const RuntimeWrapper& wrap) {
  try {
    const std::unique_ptr<runtime::WindowRuntime> platform = runtime::makeWindowRuntime();
    const std::unique_ptr<runtime::WindowRuntime> wrapper = wrap ? wrap(*platform) : nullptr;
    startUp(wrapper ? *wrapper : *platform, holders);
  } catch (const runtime::ProgramEnd& end) {
    return end.exitStatus;
  }
  return 0;
}

}  // namespace

int runProgram(const FrameHoldersMaker& makeHolders, const RuntimeWrapper& wrap) {
  try {
    const std::unique_ptr<FrameHolders> holders = makeHolders();
    const int status = runViewer(*holders, wrap);
    // The decoded frames are held until the program ends, and the system takes them
    // back at once: freeing 72 MiB picture by picture first would only hold up the end
    // that the user asked for.
    std::_Exit(status);
  } catch (const runtime::RuntimeError& error) {
    return reportRuntimeError(error.what());
  } catch (const std::exception& error) {
    return reportRuntimeError(std::string("unexpected failure: ") + error.what());
  }
}

}  // namespace viewer
