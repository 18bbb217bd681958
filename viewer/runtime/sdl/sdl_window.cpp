#include "viewer/runtime/sdl/sdl_window.h"

#include "viewer/runtime/runtime_error.h"
#include "viewer/runtime/sdl/picture_painter.h"
#include "viewer/runtime/sdl/window_system.h"

namespace viewer::runtime::sdl {

SdlWindow::SdlWindow() { SDL_SetEventFilter(noteQueuedEvent, this); }

SdlWindow::~SdlWindow() {
  SDL_SetEventFilter(nullptr, nullptr);
  if (news_.destroyed) {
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

// Every event passes here as SDL queues it, whichever reading queued it. The window
// system's own messages are asked for only for a press's time and a destroyed window;
// the rest (one for every motion) are not queued, so that a stream of input costs the
// queue half as much.
int SDLCALL SdlWindow::noteQueuedEvent(void* window, SDL_Event* event) {
  auto& self = *static_cast<SdlWindow*>(window);
  if (event->type == SDL_QUIT) self.news_.closeRequested = true;
  if (event->type == SDL_SYSWMEVENT) {
    if (self.window_ && destroysWindow(*event, *self.window_)) self.news_.destroyed = true;
    return primaryPressTime(*event).has_value() ? 1 : 0;
  }
  if (event->type != SDL_WINDOWEVENT) return 1;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_CLOSE: self.news_.closeRequested = true; break;
    case SDL_WINDOWEVENT_SHOWN:
      if (self.window_) takeFocusOnceShown(*self.window_);
      self.news_.needsPaint = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: self.news_.needsPaint = true; break;
    default: break;
  }
  return 1;
}

void SdlWindow::open(const FormLayout& layout, const PixelGeometry& geometry, ScreenPoint at) {
  const bool first = !window_;
  layout_ = layout;
  geometry_ = geometry;
  if (first) {
    translator_.emplace(layout_);
    // Press times come from the window system's own events; see EventTranslator.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
  ownRequests_.reset();
  window_.reset();
  const int width = geometry_.client.width;
  const int height = geometry_.client.height;
  // The caption goes in untouched: its runs of spaces are part of it.
  window_.reset(SDL_CreateWindow(layout_.caption.c_str(), at.x, at.y, width, height,
                                 SDL_WINDOW_HIDDEN));
  if (!window_) throw RuntimeError("cannot open the window", SDL_GetError());
  if (SDL_GetWindowSurface(window_.get()) == nullptr) {
    throw RuntimeError("cannot prepare the window for drawing", SDL_GetError());
  }
  ownRequests_ = watchOwnRequests(*window_);
  ownRequests_->watch("cannot show the window", [&] {
    // Only now: making the surface must not re-create the X window under these settings.
    applyFixedDialogFrame(*window_, width, height);
    // Keys must reach the picture area without a click first.
    showWindow(*window_);
  });
  if (first) SDL_StartTextInput();
}

std::optional<PlacementSeen> SdlWindow::lookAtPlacement() { return sdl::lookAtPlacement(*window_); }

void SdlWindow::requestClientOrigin(ScreenPoint to) { sdl::requestClientOrigin(*window_, to); }

void SdlWindow::askManagerForClientOrigin(ScreenPoint to) {
  sdl::askManagerForClientOrigin(*window_, to);
}

void SdlWindow::placementSettled(const PlacementSeen& seen) {
  ownRequests_->watch("cannot show the window", [&] { showAgainIfDropped(*window_, seen); });
}

void SdlWindow::paintPicture(const PictureRef& picture) {
  if (!window_) return;
  ownRequests_->watch("Picture1 could not show its picture", [&] { paint(picture); });
}

void SdlWindow::paintAll(const PictureRef& picture) {
  if (!window_) return;
  ownRequests_->watch("cannot paint the window", [&] { paint(picture); });
}

void SdlWindow::paint(const PictureRef& picture) {
  // A resize from outside leaves the old surface invalid; SDL then makes one of the
  // window's new size, and hands back the same one otherwise.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) {
    throw RuntimeError("cannot prepare the window for drawing", SDL_GetError());
  }
  paintAroundPictureArea(*surface, geometry_);
  paintPictureArea(*surface, geometry_, picture.get());
  if (SDL_UpdateWindowSurface(window_.get()) != 0) {
    throw RuntimeError("cannot update the window", SDL_GetError());
  }
}

void SdlWindow::readWithoutInput() { SDL_PumpEvents(); }

void SdlWindow::throwIfFailed() {
  if (ownRequests_) ownRequests_->throwIfFailed();
}

// The events are read once as the pump starts, and only those are taken; later ones
// wait for the next pump, so that under a stream of input that never pauses (pointer
// motion) a pump still ends. SDL_PollEvent reads the display again as soon as it has
// handed out what its last reading queued, and cannot say where a pump's events end.
void SdlWindow::startPump() {
  SDL_PumpEvents();
  waiting_ = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool SdlWindow::nextInput(std::vector<InputEvent>& into) {
  if (waiting_ <= 0) return false;
  --waiting_;
  SDL_Event event;
  if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) {
    waiting_ = 0;
    return false;
  }
  translator_->translate(event, into);
  return true;
}

void SdlWindow::hide() {
  if (!window_) return;
  ownRequests_->watch("cannot hide the window", [&] { SDL_HideWindow(window_.get()); });
  syncWithDisplay(*window_);
}

}  // namespace viewer::runtime::sdl
