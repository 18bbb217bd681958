#include "viewer/runtime/scripted_runtime.h"

#include "viewer/runtime/program_end.h"

namespace viewer::runtime {

void ScriptedRuntime::showWindow(const FormLayout& layout) {
  layout_ = layout;
  shown_ = true;
}

void ScriptedRuntime::setPicture(const PictureRef& picture) {
  if (pumps_ == lastPump_) {
    throw ScriptEnd{};
  }
  if (!picture) {
    throw RuntimeError("cannot show the picture", "the picture reference is empty");
  }
  pictures_.push_back(picture);
}

std::size_t ScriptedRuntime::picturesBeforePump(int pump) const {
  return picturesAtPump_.at(static_cast<std::size_t>(pump - 1));
}

void ScriptedRuntime::doEvents(EventProcedures& procedures) {
  if (pumps_ == lastPump_) {
    throw ScriptEnd{};
  }
  ++pumps_;
  picturesAtPump_.push_back(pictures_.size());
  const auto due = script_.find(pumps_);
  if (due == script_.end()) {
    return;
  }
  for (ScriptedEvent event : due->second) {
    switch (event.kind) {
      case ScriptedEvent::Kind::KeyPress: procedures.Picture1_KeyPress(event.keyAscii); break;
      case ScriptedEvent::Kind::Click: procedures.Picture1_Click(); break;
      case ScriptedEvent::Kind::DblClick: procedures.Picture1_DblClick(); break;
      case ScriptedEvent::Kind::MouseMove:
        procedures.Picture1_MouseMove(event.button, event.shift, event.x, event.y);
        break;
      case ScriptedEvent::Kind::Close: throw ProgramEnd{0};
    }
  }
}

}  // namespace viewer::runtime
