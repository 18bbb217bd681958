/*
 * Joins the C++ program to the dulvoWorker object in JavaScript. The imported functions pass plain
 * numbers and addresses in the program's memory, and the wrappers below them turn strings,
 * durations and records into that form and back. Most calls return straight away; the yield and
 * the frame wait instead suspend the C++ caller while the worker's event loop runs, which is when
 * messages from the page can come in. Frame files follow a fixed order: wait, ask the size, then
 * copy.
 */
#include "viewer/runtime/web/page_link.h"

#include <emscripten.h>

#include <array>
#include <cstddef>

#include "viewer/runtime/runtime_error.h"

// Each function here only hands its arguments to worker.js, which keeps the worker's
// state (its queue of input, its canvas) in one place.

EM_JS(void, dulvoPostWindow,
      (const char* caption, int left, int top, int width, int height, const char* typingKeys,
       const char* captionKeys), {
  dulvoWorker.postWindow(UTF8ToString(caption), left, top, width, height,
                         UTF8ToString(typingKeys).split(' '),
                         UTF8ToString(captionKeys).split('\n').slice(0, -1));
});

// `rgba` arrives in JavaScript as an address in the program's memory. WebWindow passes a local
// vector that is gone soon after the call, so the bytes have to be copied out before this returns.
EM_JS(void, dulvoPostNewImage, (int id, const std::uint8_t* rgba, int width, int height), {
  dulvoWorker.postNewImage(id, rgba, width, height);
});

EM_JS(void, dulvoPostShowImage, (int id), { dulvoWorker.postShowImage(id); });

EM_JS(void, dulvoPostHideWindow, (), { dulvoWorker.postHideWindow(); });

EM_JS(void, dulvoPostErrorBox, (const char* title, const char* message), {
  dulvoWorker.postErrorBox(UTF8ToString(title), UTF8ToString(message));
});

// EM_ASYNC_JS suspends the C++ stack until the promise settles, so the caller reads as blocking
// code although the event loop runs meanwhile.
EM_ASYNC_JS(void, dulvoYieldToEventLoop, (), { await dulvoWorker.yieldToEventLoop(); });

EM_ASYNC_JS(void, dulvoAwaitFrame, (int holder, double patience), {
  await dulvoWorker.awaitFile(holder, patience);
});

EM_JS(int, dulvoFrameSize, (int holder), { return dulvoWorker.frameSize(holder); });

EM_JS(void, dulvoTakeFrame, (int holder, std::uint8_t* to), { dulvoWorker.takeFrame(holder, to); });

EM_JS(double, dulvoNow, (), { return dulvoWorker.now(); });

EM_JS(int, dulvoTakeNews, (), { return dulvoWorker.takeNews(); });

EM_JS(int, dulvoInputsWaiting, (), { return dulvoWorker.inputsWaiting(); });

// The result is 0 when no record was waiting, otherwise the record's kind plus one; the record
// itself is written through the pointers.
EM_JS(int, dulvoTakeInput, (int* numbers, double* time, char* key, int keySize), {
  return dulvoWorker.takeInput(numbers, time, key, keySize);
});

namespace viewer::runtime::web {

namespace {

// The numbers of an input record, in the order worker.js writes them.
enum Number { kX, kY, kButton, kButtons, kModifiers, kNumberCount };
// The bits of dulvoWorker.takeNews().
constexpr int kCloseRequested = 1;
constexpr int kWindowDrawn = 2;
// Longer than any DOM key value that names a key; a single character needs four.
constexpr int kKeySize = 32;

}  // namespace

// Each entry of `captionKeys` must end in a line break, since the JavaScript side drops the last
// piece after splitting: "a\nb\n" splits into "a", "b" and "", and the empty piece goes. An empty
// string thus gives an empty list.
void postWindow(const std::string& caption, const PixelRect& client, const std::string& typingKeys,
                const std::string& captionKeys) {
  dulvoPostWindow(caption.c_str(), client.left, client.top, client.width, client.height,
                  typingKeys.c_str(), captionKeys.c_str());
}

void postNewImage(int id, const std::uint8_t* rgba, int width, int height) {
  dulvoPostNewImage(id, rgba, width, height);
}

void postShowImage(int id) { dulvoPostShowImage(id); }

void postHideWindow() { dulvoPostHideWindow(); }

void postErrorBox(const std::string& title, const std::string& message) {
  dulvoPostErrorBox(title.c_str(), message.c_str());
}

void yieldToEventLoop() { dulvoYieldToEventLoop(); }

// A negative size means the holder is still undecided, 0 that there is no file for it, and a
// positive size that the file is here. The size is asked again after the wait because the wait may
// have ended on `patience` alone.
bool awaitPageFrameFile(int holderNumber, std::chrono::milliseconds patience) {
  if (dulvoFrameSize(holderNumber) >= 0) return true;
  dulvoAwaitFrame(holderNumber, static_cast<double>(patience.count()));
  return dulvoFrameSize(holderNumber) >= 0;
}

std::vector<std::uint8_t> takePageFrameFile(int holderNumber) {
  // Waits in slices of a second with no overall limit, and leaves the loop once the size is no
  // longer negative.
  bool here = false;
  while (!here) here = awaitPageFrameFile(holderNumber, std::chrono::seconds(1));
  const int size = dulvoFrameSize(holderNumber);
  if (size == 0) {
    throw RuntimeError("Image" + std::to_string(holderNumber) + " yields no picture",
                       "the page holds no such frame (it may have been cut short: load it again)");
  }
  // The copy is given no length, so the buffer must already have the size just reported.
  std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
  dulvoTakeFrame(holderNumber, file.data());
  return file;
}

// Counts from the origin of the worker's clock, so compare these time points with each other and
// not with steady_clock::now(). A reading of 1.5 ms becomes 1500 microseconds.
std::chrono::steady_clock::time_point workerNow() {
  const std::chrono::duration<double, std::milli> sinceOrigin(dulvoNow());
  return std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(sinceOrigin));
}

// The two bits are independent: a value of 3 reports both the close request and the drawn window.
PageNews takePageNews() {
  const int news = dulvoTakeNews();
  return {(news & kCloseRequested) != 0, (news & kWindowDrawn) != 0};
}

int pageInputsWaiting() { return dulvoInputsWaiting(); }

std::optional<PageInput> takePageInput() {
  std::array<int, kNumberCount> numbers{};
  double time = 0;
  std::array<char, kKeySize> key{};
  const int kind = dulvoTakeInput(numbers.data(), &time, key.data(), kKeySize);
  if (kind == 0) return std::nullopt;
  PageInput input;
  // Undoes the offset of one, so 1 is Key and 4 is PointerMove; the order of PageInput::Kind must
  // therefore match the numbers worker.js returns.
  input.kind = static_cast<PageInput::Kind>(kind - 1);
  // Copies up to the first zero byte; the array starts zeroed, so a record that writes no key
  // gives an empty string.
  input.key = key.data();
  input.x = numbers[kX];
  input.y = numbers[kY];
  input.button = numbers[kButton];
  input.buttons = numbers[kButtons];
  input.modifiers = numbers[kModifiers];
  input.timeMilliseconds = time;
  return input;
}

}  // namespace viewer::runtime::web
