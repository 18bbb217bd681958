/*
 * Plays queued input back pump by pump and logs the pictures it is given, with no display
 * involved.
 */
#include "viewer/runtime/scripted_runtime.h"

#include "viewer/runtime/program_end.h"

namespace viewer::runtime {

void ScriptedRuntime::showWindow(const FormLayout& layout) {
  layout_ = layout;
  shown_ = true;
}

void ScriptedRuntime::setPicture(const PictureRef& picture) {
  if (!picture) {
    throw RuntimeError("cannot show the picture", "the picture reference is empty");
  }
  pictures_.push_back(picture);
}

// Throws std::out_of_range for pump 0 or one that has not run yet.
std::size_t ScriptedRuntime::picturesBeforePump(int pump) const {
  return picturesAtPump_.at(static_cast<std::size_t>(pump - 1));
}

void ScriptedRuntime::doEvents(EventProcedures& procedures) {
  ++pumps_;
  // Counted before delivery, so pictures set by this pump's events first show in the next pump's
  // count.
  picturesAtPump_.push_back(pictures_.size());
  const auto due = script_.find(pumps_);
  if (due == script_.end()) {
    return;
  }
  for (const InputEvent& event : due->second) deliver(event, procedures);
}

}  // namespace viewer::runtime
