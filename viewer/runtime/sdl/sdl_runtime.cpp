#include "viewer/runtime/sdl/sdl_runtime.h"

#include "viewer/runtime/program_end.h"
#include "viewer/runtime/runtime_error.h"
#include "viewer/runtime/sdl/picture_painter.h"
#include "viewer/runtime/sdl/window_system.h"
#include "viewer/runtime/termination_signals.h"

namespace viewer::runtime::sdl {

SdlRuntime::SdlRuntime() { SDL_AddEventWatch(noteQueuedEvent, this); }

SdlRuntime::~SdlRuntime() {
  SDL_DelEventWatch(noteQueuedEvent, this);
  if (windowDestroyed_) {
    // SDL takes a window down by hiding it first, and on X it then waits for the
    // server's word that the window is unmapped; for a window that another program
    // destroyed that word may have come and gone already, and SDL would wait forever.
    // Nothing of the window is left to take down, and the program ends right after.
    static_cast<void>(window_.release());
    video_.leaveUp();
    return;
  }
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

int SDLCALL SdlRuntime::noteQueuedEvent(void* runtime, SDL_Event* event) {
  auto& self = *static_cast<SdlRuntime*>(runtime);
  if (event->type == SDL_QUIT) self.closeRequested_ = true;
  if (self.window_ && destroysWindow(*event, *self.window_)) self.windowDestroyed_ = true;
  if (event->type != SDL_WINDOWEVENT) return 0;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_CLOSE: self.closeRequested_ = true; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: self.needsPaint_ = true; break;
    default: break;
  }
  return 0;
}

void SdlRuntime::showWindow(const FormLayout& layout) {
  layout_ = layout;
  geometry_ = pixelGeometry(layout_);
  translator_.emplace(layout_);
  // Press times come from the window system's own events; see EventTranslator.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  const ScreenPoint wanted{geometry_.client.left, geometry_.client.top};
  placement_.emplace(wanted);
  openWindowAt(wanted);
  SDL_StartTextInput();
}

void SdlRuntime::openWindowAt(ScreenPoint at) {
  window_.reset();
  createWindow(at);
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  // Keys must reach the picture area without a click first.
  SDL_SetWindowInputFocus(window_.get());
  placement_->shown(at, SDL_GetTicks());
  paint();
}

void SdlRuntime::createWindow(ScreenPoint at) {
  const int width = geometry_.client.width;
  const int height = geometry_.client.height;
  // The caption goes in untouched: its runs of spaces are part of it.
  window_.reset(SDL_CreateWindow(layout_.caption.c_str(), at.x, at.y, width, height,
                                 SDL_WINDOW_HIDDEN));
  if (!window_) throw RuntimeError("cannot open the window", SDL_GetError());
  if (SDL_GetWindowSurface(window_.get()) == nullptr) {
    throw RuntimeError("cannot prepare the window for drawing", SDL_GetError());
  }
  // Only now: making the surface must not re-create the X window under these settings.
  applyFixedDialogFrame(*window_, width, height);
}

// Where the window manager put the window is known only once it has taken it on; see
// PlacementKeeper. Each look is a few round trips, made only in the window's first
// second or so.
void SdlRuntime::keepPlacement() {
  if (!placement_ || !window_ || !placement_->due(SDL_GetTicks())) return;
  const std::optional<PlacementSeen> seen = lookAtPlacement(*window_);
  if (!seen) {
    // Not X: the platform places windows its own way.
    placement_.reset();
    return;
  }
  switch (placement_->step(SDL_GetTicks(), *seen)) {
    case PlacementStep::Move:
      requestClientOrigin(*window_, {geometry_.client.left, geometry_.client.top});
      break;
    case PlacementStep::MoveByMessage:
      askManagerForClientOrigin(*window_, {geometry_.client.left, geometry_.client.top});
      break;
    case PlacementStep::Recreate: openWindowAt(placement_->recreateAt()); break;
    case PlacementStep::Wait:
    case PlacementStep::Done: break;
  }
}

// Painted at once rather than at the next pump: the pump comes only after the pass's
// count, which would hold every new frame back by a whole pause.
void SdlRuntime::setPicture(const PictureRef& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  paint();
}

void SdlRuntime::doEvents(EventProcedures& procedures) {
  endIfRequested();
  keepPlacement();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // A close or a destroy read just now ends the program before any later input runs.
    endIfRequested();
    if (!translator_) continue;
    events_.clear();
    translator_->translate(event, events_);
    for (const InputEvent& input : events_) deliver(input, procedures);
  }
  if (needsPaint_) paint();
}

// Reading the display here only queues its events; their procedures still wait for
// the pump. What cannot wait is handled now: an end request, and a window that was
// uncovered or restored must show its frame again at once, not a whole pause later.
void SdlRuntime::keepWindowAlive() {
  endIfRequested();
  keepPlacement();
  SDL_PumpEvents();
  endIfRequested();
  if (needsPaint_) paint();
}

void SdlRuntime::endIfRequested() const {
  if (closeRequested_ || windowDestroyed_ || terminationRequested()) throw ProgramEnd{0};
}

void SdlRuntime::paint() {
  if (!window_) return;
  // A resize from outside leaves the old surface invalid; SDL then makes one of the
  // window's new size, and hands back the same one otherwise.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) {
    throw RuntimeError("cannot prepare the window for drawing", SDL_GetError());
  }
  paintAroundPictureArea(*surface, geometry_);
  paintPictureArea(*surface, geometry_, picture_.get());
  if (SDL_UpdateWindowSurface(window_.get()) != 0) {
    throw RuntimeError("cannot update the window", SDL_GetError());
  }
  needsPaint_ = false;
}

void SdlRuntime::hideWindow() {
  if (!window_) return;
  SDL_HideWindow(window_.get());
  syncWithDisplay(*window_);
}

}  // namespace viewer::runtime::sdl
