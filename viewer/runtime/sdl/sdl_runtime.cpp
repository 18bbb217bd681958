#include "viewer/runtime/sdl/sdl_runtime.h"

#include "viewer/runtime/program_end.h"
#include "viewer/runtime/sdl/picture_painter.h"
#include "viewer/runtime/sdl/x11_window_setup.h"

namespace viewer::runtime::sdl {

namespace {

int toPixels(int layoutUnits) { return layoutUnits / kLayoutUnitsPerPixel; }

PixelRect pictureAreaPixels(const PictureAreaLayout& area) {
  return {toPixels(area.left), toPixels(area.top), toPixels(area.width),
          toPixels(area.height)};
}

}  // namespace

SdlRuntime::SdlRuntime() = default;

SdlRuntime::~SdlRuntime() {
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

void SdlRuntime::showWindow(const FormLayout& layout) {
  layout_ = layout;
  dispatcher_.emplace(layout_);
  // Press times come from the X events themselves; see EventDispatcher.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  createWindow();
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  // Keys must reach the picture area without a click first.
  SDL_SetWindowInputFocus(window_.get());
  SDL_StartTextInput();
  paint();
}

void SdlRuntime::createWindow() {
  const int width = toPixels(layout_.clientWidth);
  const int height = toPixels(layout_.clientHeight);
  // The caption goes in untouched: its runs of spaces are part of it.
  window_.reset(SDL_CreateWindow(layout_.caption.c_str(), toPixels(layout_.clientLeft),
                                 toPixels(layout_.clientTop), width, height,
                                 SDL_WINDOW_HIDDEN));
  if (!window_) throw RuntimeError("cannot open the window", SDL_GetError());
  surface_ = SDL_GetWindowSurface(window_.get());
  if (surface_ == nullptr) {
    throw RuntimeError("cannot prepare the window for drawing", SDL_GetError());
  }
  // Only now: making the surface must not re-create the X window under these settings.
  applyFixedDialogFrame(*window_, width, height);
}

// Painted at once rather than at the next pump: the pump comes only after the pass's
// count, which would hold every new frame back by a whole pause.
void SdlRuntime::setPicture(const PictureRef& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  paint();
}

void SdlRuntime::doEvents(EventProcedures& procedures) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (dispatcher_ && dispatcher_->dispatch(event, procedures)) needsPaint_ = true;
  }
  if (needsPaint_) paint();
}

void SdlRuntime::paint() {
  if (!window_ || surface_ == nullptr) return;
  paintPictureArea(*surface_, pictureAreaPixels(layout_.pictureArea),
                   layout_.pictureArea.borderPixels, picture_.get());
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
