/*
 * Decodes fuzzer bytes into input steps and plays them into the window each time its loop pumps
 * events. The window calls back in two places: doEvents hands it the next steps through dispatch,
 * and setPicture checks its state whenever a picture is shown. The count of pictures shown tells
 * loading from playing, so it decides both when steps are delivered and when the checks start. The
 * window must be given to watch before its loop runs, because both paths read its state.
 */
#include "tests/fuzz/fuzz_runtime.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "viewer/runtime/program_end.h"
#include "viewer/runtime/runtime_error.h"

namespace viewer::fuzz {
namespace {

// Positions that find edges: zeros, subnormals, extremes, infinities, NaN and the
// corners of the visible drawing area.
constexpr std::array<float, 16> kInterestingCoordinates = {
    0.0F, -0.0F, 1.0F, -1.0F, 1e-45F, std::numeric_limits<float>::min(),
    std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(), 14.868129F, 28.6328125F, 0.0390625F, -0.5F, 1e20F};

// Aborts rather than throws, so no catch clause in dispatch or in the fuzz target can swallow a
// broken invariant.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// Reads past the end give zeros instead of failing, so a step cut short by the end of the input
// still decodes.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  template <typename T>
  T raw() {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    for (auto& b : bytes) b = byte();
    T value;
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }
  float coordinate() {
    const std::uint8_t pick = byte();
    // Half of the pick values choose from the table, for example 18 % 16 = 2 gives 1.0F. The other
    // half read four more bytes as a float of any bit pattern, NaN included.
    return pick < 128 ? kInterestingCoordinates[pick % kInterestingCoordinates.size()]
                      : raw<float>();
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Empty passes as well, because a flag may not have been assigned yet.
bool isZeroOrOne(const Variant& value) {
  return value.isEmpty() || value.sameAs(0_i) || value.sameAs(1_i);
}

}  // namespace

FuzzScript decodeScript(const std::uint8_t* data, std::size_t size) {
  using runtime::InputEvent;
  using Kind = InputEvent::Kind;
  static constexpr char kCommandKeys[] = {27, '-', '+', ',', '/', '*', ' ', '.'};
  FuzzScript script;
  ByteReader in(data, size);
  // The remainder plus one keeps this within 1 to kLoadingPumps; empty input reads as 0 and gives
  // 1.
  script.loadingPump = 1 + in.byte() % kLoadingPumps;
  using What = FuzzStep::What;
  // Each turn takes at least one byte, so the loop ends for any input.
  while (!in.empty()) {
    FuzzStep step{What::Input, {}};
    switch (in.byte() % 8) {
      case 0: step.input = InputEvent{Kind::Key, in.raw<std::int16_t>()}; break;
      case 1: step.input = InputEvent::key(kCommandKeys[in.byte() % sizeof kCommandKeys]); break;
      case 2: step.input = InputEvent::click(); break;
      case 3: step.input = InputEvent::dblClick(); break;
      // The braces make the four reads happen from left to right; as arguments in parentheses
      // their order would be unspecified, and one input could decode differently between builds.
      case 4: step.input = InputEvent{Kind::MouseMove, 0, in.raw<std::int16_t>(),
                                      in.raw<std::int16_t>(), in.coordinate(), in.coordinate()};
        break;
      case 5: step.what = What::Close; break;
      default: step.what = What::EndOfPump; break;
    }
    script.steps.push_back(step);
  }
  return script;
}

void FuzzRuntime::setPicture(const runtime::PictureRef& picture) {
  if (!picture) fail("an empty picture was shown");
  if (++picturesShown_ == 1) return;  // frame 0, shown while loading
  const ViewerState& s = window_->state();
  if (s.l.kind() != Variant::Kind::Integer || s.l < 0_i || s.l > 23_i) fail("l outside 0-23");
  if (s.m == 1_i && s.mm == 1_i) fail("m and mm both 1");
  if (!isZeroOrOne(s.m) || !isZeroOrOne(s.mm)) fail("a flag other than 0 or 1");
  if (!isZeroOrOne(s.n)) fail("n not 1, 0 or empty at the play steps");
}

void FuzzRuntime::doEvents(runtime::EventProcedures& procedures) {
  const bool loading = picturesShown_ == 1;
  // The increment stands first so that every pump is counted. With loadingPump 3, loading pumps 1
  // and 2 return here, pump 3 takes steps and later loading pumps return again.
  if (++pumps_ != script_.loadingPump && loading) return;
  const auto& steps = script_.steps;
  // The end is noticed only by a pump that starts with nothing left, so the pass that took the
  // last steps still runs on and has its state checked.
  if (next_ >= steps.size()) {
    finished_ = true;
    return;
  }
  if (!loading && window_->state().nm == 0_i) {
    // Passes run at pace 0 unless the script sets another, so inputs reach many passes.
    dispatch(runtime::InputEvent::move(0, 0), procedures);
  }
  while (next_ < steps.size() && !finished_) {
    const FuzzStep& step = steps[next_++];
    switch (step.what) {
      case FuzzStep::What::Input: dispatch(step.input, procedures); break;
      case FuzzStep::What::EndOfPump: return;
      // As every window's close request does: the program ends before later input.
      case FuzzStep::What::Close: throw runtime::ProgramEnd{0};
    }
  }
}

// The only error a motion may raise is the floating-point one, and it must leave the
// pace as it was.
void FuzzRuntime::dispatch(const runtime::InputEvent& event,
                           runtime::EventProcedures& procedures) {
  // Errors from keys, clicks and double-clicks are not caught here: they reach the fuzz target,
  // which aborts on them.
  if (event.kind != runtime::InputEvent::Kind::MouseMove) {
    runtime::deliver(event, procedures);
    return;
  }
  const Variant kBefore = window_->state().k;
  try {
    runtime::deliver(event, procedures);
  } catch (const runtime::RuntimeError& error) {
    if (std::string(error.what()).find("floating-point") == std::string::npos) {
      fail("a motion raised an error other than the floating-point one");
    }
    if (!window_->state().k.sameAs(kBefore)) fail("a failed motion changed k");
    // An accepted failure ends the run, and the remaining steps are dropped.
    finished_ = true;
  }
}

}  // namespace viewer::fuzz
