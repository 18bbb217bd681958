#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/web/page_input.h"

// The program's side of its link with the page that shows it. The program runs in a Web
// Worker; the page draws the window, forwards input and is told what to show by messages
// (worker.js holds the worker's half, page/ the page's).
namespace viewer::runtime::web {

// Asks the page to draw the window: its frame with `caption`, and its client area at
// `client`, in page pixels; the page passes on the single characters typed and the keys
// named in `typingKeys` (separated by spaces), and where there is no keyboard offers
// buttons that type `captionKeys` (DOM key values, each ended by a line break).
void postWindow(const std::string& caption, const PixelRect& client, const std::string& typingKeys,
                const std::string& captionKeys);

// Hands the page a new client-area image under `id`, and shows it. `rgba` holds width x
// height pixels of four bytes (red, green, blue, alpha).
void postNewImage(int id, const std::uint8_t* rgba, int width, int height);

// Shows the client-area image that the page holds under `id`.
void postShowImage(int id);

// Asks the page to hide the window.
void postHideWindow();

// Asks the page to show its own error box.
void postErrorBox(const std::string& title, const std::string& message);

// Lets the worker's event loop run once: input that the page has sent so far arrives,
// and the page's messages go out. Returns in a fraction of a millisecond.
void yieldToEventLoop();

// Waits at most `patience`, the worker's event loop running, for the file of frame holder
// Image<holderNumber> (1 to 24), which the page hands over as the browser reads it, Image1
// first; true once it is here, or once the page has been read without it.
bool awaitPageFrameFile(int holderNumber, std::chrono::milliseconds patience);

// That file, waiting for it as long as it takes; throws RuntimeError naming the holder
// where the page does not hold it. Each holder's file is taken once.
std::vector<std::uint8_t> takePageFrameFile(int holderNumber);

// The worker's monotonic clock, fine enough to pace a count by microseconds also where
// the browser gives workers only whole milliseconds (worker.js, dulvoWorker.now).
std::chrono::steady_clock::time_point workerNow();

// What the page has said since the last call that is not input.
struct PageNews {
  bool closeRequested = false;  // its close box was pressed
  bool windowDrawn = false;     // it has put the window on screen and wants its picture
};
PageNews takePageNews();

// Input records that have arrived and not yet been taken.
int pageInputsWaiting();

// The oldest input record that has arrived and not yet been taken, if any.
std::optional<PageInput> takePageInput();

}  // namespace viewer::runtime::web
