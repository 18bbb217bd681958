// Feeds fuzzed keys, clicks, double-clicks, pointer motion and close requests to the
// main window between passes of its loop, and checks its invariants on every pass.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_runtime.h"
#include "viewer/runtime/program_end.h"

namespace {

class OnePixelHolders final : public viewer::FrameHolders {
 public:
  viewer::runtime::PictureRef picture(int holderNumber) override {
    return std::make_shared<const viewer::runtime::Picture>(
        viewer::runtime::Picture{1, 1, {static_cast<std::uint32_t>(holderNumber)}});
  }
};

// A count longer than the start pace's ends the input: it is slow, not wrong.
bool countTooLong(const viewer::Variant& k) {
  using viewer::runtime::Variant;
  return Variant::longInteger(1'000'001) <= k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  viewer::fuzz::FuzzRuntime runtime(viewer::fuzz::decodeScript(data, size));
  OnePixelHolders holders;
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
