#include "viewer/runtime/core/core_runtime.h"

#include "viewer/runtime/core/termination_signals.h"
#include "viewer/runtime/program_end.h"

namespace viewer::runtime {

void CoreRuntime::showWindow(const FormLayout& layout) {
  layout_ = layout;
  geometry_ = pixelGeometry(layout_);
  const ScreenPoint wanted{geometry_.client.left, geometry_.client.top};
  placement_.emplace(wanted);
  openWindowAt(wanted);
}

void CoreRuntime::openWindowAt(ScreenPoint at) {
  window_->open(layout_, geometry_, at);
  shown_ = true;
  placement_->shown(at, milliseconds());
}

// Where the window manager put the window is known only once it has taken it on; see
// PlacementKeeper. Each look is a few round trips, made only in the window's first
// second or so.
void CoreRuntime::keepPlacement() {
  if (!placement_ || !shown_ || !placement_->due(milliseconds())) return;
  const std::optional<PlacementSeen> seen = window_->lookAtPlacement();
  if (!seen) {
    // The platform places windows its own way.
    placement_.reset();
    return;
  }
  const ScreenPoint wanted{geometry_.client.left, geometry_.client.top};
  switch (placement_->step(milliseconds(), *seen)) {
    case PlacementStep::Move: window_->requestClientOrigin(wanted); break;
    case PlacementStep::MoveByMessage: window_->askManagerForClientOrigin(wanted); break;
    case PlacementStep::Recreate: openWindowAt(placement_->recreateAt()); break;
    case PlacementStep::Done: window_->placementSettled(*seen); break;
    case PlacementStep::Wait: break;
  }
}

// Painted at once rather than at the next pump: the pump comes only after the pass's
// count, which would hold every new frame back by a whole pause.
void CoreRuntime::setPicture(const PictureRef& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  if (shown_) window_->paintPicture(picture_);
}

void CoreRuntime::doEvents(EventProcedures& procedures) {
  if (!shown_) return;
  // What the watch does comes first: an end request or a failure ends the program
  // before any input runs, and the window shows its frame again before the procedures.
  keepWindowAlive();
  // Only what is waiting now: events that arrive meanwhile wait for the next pump.
  window_->startPump();
  events_.clear();
  while (window_->nextInput(events_)) {
    // A close or a destroy read just now ends the program before any later input runs.
    endIfRequested();
    for (const InputEvent& input : events_) deliver(input, procedures);
    events_.clear();
  }
  paintAllIfNeeded();
}

// Reading the window system here only queues its input; the procedures still wait for
// the pump. What cannot wait is handled now: an end request, the window destroyed, a
// failed operation, and a window that was uncovered or resized must show its frame
// again at once, not a whole pause later.
void CoreRuntime::keepWindowAlive() {
  endIfRequested();
  keepPlacement();
  window_->readWithoutInput();
  // Only once the events read so far are taken: a window destroyed by another program
  // makes the next picture put fail too, and the word of its destruction, which comes
  // first, must end the program as a close does rather than as that failure.
  endIfRequested();
  window_->throwIfFailed();
  paintAllIfNeeded();
}

void CoreRuntime::paintAllIfNeeded() {
  if (!shown_ || !window_->news().needsPaint) return;
  window_->news().needsPaint = false;
  window_->paintAll(picture_);
  drawnOnRequest_ = true;
}

void CoreRuntime::endIfRequested() {
  const WindowNews& news = window_->news();
  if (news.closeRequested || news.destroyed || terminationRequested()) throw ProgramEnd{0};
}

void CoreRuntime::hideWindow() {
  if (!shown_) return;
  window_->hide();
  window_->readWithoutInput();
  endIfRequested();
  window_->throwIfFailed();
}

std::uint32_t CoreRuntime::milliseconds() const {
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        now_() - started_)
                                        .count());
}

}  // namespace viewer::runtime
