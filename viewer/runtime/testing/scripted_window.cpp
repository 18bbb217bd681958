#include "viewer/runtime/testing/scripted_window.h"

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

void ScriptedWindow::requestClose() {
  if (journal_) journal_->emplace_back("close");
  news_.closeRequested = true;
}

void ScriptedWindow::readWithoutInput() {
  if (drawRequested_) {
    drawRequested_ = false;
    news_.needsPaint = true;
  }
}

// Only what was due when the pump began: a pump of the watch inside a count finds none.
void ScriptedWindow::startPump() {
  inPump_ = due_;
  due_ = nullptr;
  handedOut_ = 0;
}

// A scripted close is word of the window, not input: the core ends the program on it
// before any later event of the pump runs.
bool ScriptedWindow::nextInput(std::vector<InputEvent>& into) {
  if (inPump_ == nullptr || handedOut_ == inPump_->size()) return false;
  const std::optional<InputEvent>& event = (*inPump_)[handedOut_++];
  if (!event) {
    requestClose();
    return true;
  }
  if (journal_) journal_->push_back(describe(*event));
  into.push_back(*event);
  return true;
}

}  // namespace viewer::runtime
