// Feeds fuzzed keys, clicks, double-clicks, pointer motion and close requests to the
// main window between passes of its loop, and checks its invariants on every pass.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_runtime.h"
#include "tests/support/numbered_frames.h"
#include "viewer/runtime/program_end.h"
#include "viewer/runtime/runtime_error.h"

namespace {

// A count longer than the start pace's ends the input: it is slow, not wrong.
bool countTooLong(const viewer::Variant& k) {
  using viewer::runtime::Variant;
  return Variant::longInteger(1'000'001) <= k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  viewer::fuzz::FuzzRuntime runtime(viewer::fuzz::decodeScript(data, size));
  testkit::NumberedFrames holders;
  viewer::DulvoKidney window(runtime, holders);
  runtime.watch(window);
  try {
    window.beginPlay();
    while (!runtime.finished() && !countTooLong(window.state().k)) window.playOnePass();
  } catch (const viewer::runtime::ProgramEnd&) {
  } catch (const viewer::runtime::RuntimeError& error) {
    std::fprintf(stderr, "unexpected runtime error: %s\n", error.what());
    std::abort();
  }
  return 0;
}
