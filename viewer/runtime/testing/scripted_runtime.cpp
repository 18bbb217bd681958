#include "viewer/runtime/testing/scripted_runtime.h"

#include <chrono>
#include <string>
#include <utility>

namespace viewer::runtime {

namespace {

// Moves on a microsecond at each reading, so that every step of a count finds its
// deadline met by the one reading it makes.
SteadyPacer::Clock::time_point scriptedNow() {
  static thread_local SteadyPacer::Clock::time_point now{};
  now += std::chrono::microseconds(1);
  return now;
}

}  // namespace

ScriptedRuntime::ScriptedRuntime(std::unique_ptr<ScriptedWindow> window)
    : window_(*window), core_(std::move(window), &scriptedNow) {
  window_.writeTo(journal_);
}

void ScriptedRuntime::showWindow(const FormLayout& layout) {
  core_.showWindow(layout);
  if (drawnFromKeepAlive_ == 0) window_.askToBeDrawn();
}

// Every picture the program gives is recorded, a repeated one too; the core paints only
// a new one.
void ScriptedRuntime::setPicture(const PictureRef& picture) {
  pictures_.push_back(picture);
  journal_.emplace_back("picture");
  core_.setPicture(picture);
}

std::size_t ScriptedRuntime::picturesBeforePump(int pump) const {
  return picturesAtPump_.at(static_cast<std::size_t>(pump - 1));
}

void ScriptedRuntime::doEvents(EventProcedures& procedures) {
  ++pumps_;
  picturesAtPump_.push_back(pictures_.size());
  journal_.push_back("pump " + std::to_string(pumps_));
  const auto due = script_.find(pumps_);
  window_.dueInNextPump(due == script_.end() ? nullptr : &due->second);
  core_.doEvents(procedures);
}

void ScriptedRuntime::keepWindowAlive() {
  ++keepAlives_;
  journal_.emplace_back("keep-alive");
  if (keepAlives_ == drawnFromKeepAlive_) window_.askToBeDrawn();
  if (keepAlives_ == closeAtKeepAlive_) window_.requestClose();
  core_.keepWindowAlive();
}

}  // namespace viewer::runtime
