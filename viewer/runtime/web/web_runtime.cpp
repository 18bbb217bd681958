#include "viewer/runtime/web/web_runtime.h"

#include <algorithm>
#include <string>

#include "viewer/runtime/runtime_error.h"
#include "viewer/runtime/web/client_image.h"
#include "viewer/runtime/web/page_link.h"

namespace viewer::runtime::web {

namespace {

// The client-area image of the window before its first picture.
constexpr int kEmptyImage = 0;

}  // namespace

void WebRuntime::showWindow(const FormLayout& layout) {
  layout_ = layout;
  geometry_ = pixelGeometry(layout_);
  translator_.emplace(layout_);
  postWindow(layout_.caption, geometry_.client);
  const std::vector<std::uint8_t> empty = composeClientImage(geometry_, nullptr);
  postNewImage(kEmptyImage, empty.data(), geometry_.client.width, geometry_.client.height);
}

// Sent at once rather than at the next pump: the page shows it while the count runs, so a
// new frame is not held back by a whole pause.
void WebRuntime::setPicture(const PictureRef& picture) {
  if (!picture) throw RuntimeError("cannot show the picture", "the picture reference is empty");
  if (picture.get() == shown_) return;
  shown_ = picture.get();
  const auto held = std::find(onPage_.begin(), onPage_.end(), picture);
  if (held == onPage_.end()) {
    newImage(picture);
    return;
  }
  postShowImage(static_cast<int>(held - onPage_.begin()) + 1);
}

void WebRuntime::newImage(const PictureRef& picture) {
  onPage_.push_back(picture);
  const int id = static_cast<int>(onPage_.size());
  const std::vector<std::uint8_t> image = composeClientImage(geometry_, picture.get());
  postNewImage(id, image.data(), geometry_.client.width, geometry_.client.height);
}

void WebRuntime::doEvents(EventProcedures& procedures) {
  yieldToEventLoop();
  if (!translator_) return;
  while (const std::optional<PageInput> input = takePageInput()) {
    events_.clear();
    translator_->translate(*input, events_);
    for (const InputEvent& event : events_) deliver(event, procedures);
  }
}

void WebRuntime::keepWindowAlive() { yieldToEventLoop(); }

void WebRuntime::hideWindow() { postHideWindow(); }

}  // namespace viewer::runtime::web
