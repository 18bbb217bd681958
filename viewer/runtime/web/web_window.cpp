/*
 * Presents the window through messages to the page and turns the page's records into input events.
 * Images are sent once and afterwards named by id, with onPage_ mirroring what the page holds.
 * Input is read in pumps: startPump sets a budget and nextInput spends it.
 */
#include "viewer/runtime/web/web_window.h"

#include <algorithm>
#include <cstdint>

#include "viewer/runtime/web/client_image.h"
#include "viewer/runtime/web/page_link.h"

namespace viewer::runtime::web {

namespace {

// The client-area image of the window with no picture.
constexpr int kEmptyImage = 0;

}  // namespace

void WebWindow::open(const FormLayout& layout, const PixelGeometry& geometry,
                     ScreenPoint /*at*/) {
  layout_ = layout;
  geometry_ = geometry;
  // Built on the member copy, not the parameter, because the translator needs a layout that
  // outlives it.
  translator_.emplace(layout_);
  onPage_.clear();
  postWindow(layout_.caption, geometry_.client, typingKeyNames(), domKeyValues(layout_.captionKeys));
  const std::vector<std::uint8_t> empty = composeClientImage(geometry_, nullptr);
  postNewImage(kEmptyImage, empty.data(), geometry_.client.width, geometry_.client.height);
}

void WebWindow::paintPicture(const PictureRef& picture) {
  if (!picture) {
    postShowImage(kEmptyImage);
    return;
  }
  const auto held = std::find(onPage_.begin(), onPage_.end(), picture);
  if (held != onPage_.end()) {
    // Ids start at 1 because 0 is the empty image: the picture at index 2 has id 3.
    postShowImage(static_cast<int>(held - onPage_.begin()) + 1);
    return;
  }
  onPage_.push_back(picture);
  const std::vector<std::uint8_t> image = composeClientImage(geometry_, picture.get());
  postNewImage(static_cast<int>(onPage_.size()), image.data(), geometry_.client.width,
               geometry_.client.height);
}

void WebWindow::readWithoutInput() {
  yieldToEventLoop();
  const PageNews news = takePageNews();
  // Flags are raised here but not lowered, so a later read without news cannot erase one still
  // pending.
  if (news.closeRequested) news_.closeRequested = true;
  if (news.windowDrawn) news_.needsPaint = true;
}

// Fixing the count now keeps records that arrive during the pump for the next one, so steady input
// cannot prolong it endlessly.
void WebWindow::startPump() { inputsInPump_ = pageInputsWaiting(); }

bool WebWindow::nextInput(std::vector<InputEvent>& into) {
  if (inputsInPump_ == 0 || !translator_) return false;
  --inputsInPump_;
  const std::optional<PageInput> input = takePageInput();
  if (!input) {
    inputsInPump_ = 0;
    return false;
  }
  translator_->translate(*input, into);
  // True means a record was consumed, even if it added no event, as with a key that types nothing.
  return true;
}

void WebWindow::hide() { postHideWindow(); }

}  // namespace viewer::runtime::web
