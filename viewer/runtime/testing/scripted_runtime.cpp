#include "viewer/runtime/testing/scripted_runtime.h"

#include <string>

#include "viewer/runtime/program_end.h"
#include "viewer/runtime/runtime_error.h"

namespace viewer::runtime {

namespace {

std::string describe(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Key: return "key " + std::to_string(event.keyAscii);
    case InputEvent::Kind::Click: return "click";
    case InputEvent::Kind::DblClick: return "dblclick";
    case InputEvent::Kind::MouseMove: return "move";
  }
  return "?";
}

}  // namespace

void ScriptedRuntime::showWindow(const FormLayout& layout) {
  layout_ = layout;
  shown_ = true;
}

void ScriptedRuntime::setPicture(const PictureRef& picture) {
  if (!picture) {
    throw RuntimeError("cannot show the picture", "the picture reference is empty");
  }
  pictures_.push_back(picture);
  journal_.emplace_back("picture");
}

std::size_t ScriptedRuntime::picturesBeforePump(int pump) const {
  return picturesAtPump_.at(static_cast<std::size_t>(pump - 1));
}

void ScriptedRuntime::doEvents(EventProcedures& procedures) {
  ++pumps_;
  picturesAtPump_.push_back(pictures_.size());
  journal_.push_back("pump " + std::to_string(pumps_));
  const auto due = script_.find(pumps_);
  if (due == script_.end()) {
    return;
  }
  for (const std::optional<InputEvent>& event : due->second) {
    if (!event) {
      journal_.emplace_back("close");
      throw ProgramEnd{0};
    }
    journal_.push_back(describe(*event));
    deliver(*event, procedures);
  }
}

void ScriptedRuntime::keepWindowAlive() {
  ++keepAlives_;
  journal_.emplace_back("keep-alive");
  if (keepAlives_ == closeAtKeepAlive_) {
    journal_.emplace_back("close");
    throw ProgramEnd{0};
  }
}

}  // namespace viewer::runtime
