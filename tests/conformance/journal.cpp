/*
 * Stands between the viewer and its runtime and frame holders, passing calls on and writing down
 * what goes by. NamedFrames notes a picture's frame number when it hands the picture out, and
 * JournalingRuntime looks that number up when the picture is shown. Events are caught by wrapping
 * the caller's procedures for the length of one doEvents call.
 */
#include "tests/conformance/journal.h"

#include <cstdio>

namespace conformance {

namespace {

// Writes each procedure down before it runs: Esc and a double-click end the program
// inside theirs.
class JournalingProcedures final : public viewer::runtime::EventProcedures {
 public:
  JournalingProcedures(viewer::runtime::EventProcedures& procedures, const JournalWriter& write)
      : procedures_(procedures), write_(write) {}

  void Picture1_KeyPress(std::int16_t& KeyAscii) override {
    // The value as it arrives; the procedure gets the reference and may change it.
    write_("KeyPress " + std::to_string(KeyAscii));
    procedures_.Picture1_KeyPress(KeyAscii);
  }
  void Picture1_Click() override {
    write_("Click");
    procedures_.Picture1_Click();
  }
  void Picture1_DblClick() override {
    write_("DblClick");
    procedures_.Picture1_DblClick();
  }
  void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                          float& Y) override {
    char line[96];
    std::snprintf(line, sizeof line, "MouseMove %d %d %.4f %.4f", Button, Shift,
                  static_cast<double>(X), static_cast<double>(Y));
    write_(line);
    procedures_.Picture1_MouseMove(Button, Shift, X, Y);
  }

 private:
  viewer::runtime::EventProcedures& procedures_;
  const JournalWriter& write_;
};

}  // namespace

PictureRef NamedFrames::picture(int holderNumber) {
  PictureRef picture = holders_->picture(holderNumber);
  // Keyed by address, so the same picture handed out again simply replaces its entry. Holder 6
  // gives frame 5.
  frames_[picture.get()] = holderNumber - 1;
  return picture;
}

int NamedFrames::frameOf(const PictureRef& picture) const {
  const auto found = frames_.find(picture.get());
  return found == frames_.end() ? -1 : found->second;
}

// Written once the runtime beneath has it on show.
void JournalingRuntime::setPicture(const PictureRef& picture) {
  beneath_.setPicture(picture);
  // Compared by address: setting the picture already on show still reaches the runtime beneath but
  // adds no line.
  if (picture.get() == onShow_) return;
  onShow_ = picture.get();
  write_("frame " + std::to_string(frames_.frameOf(picture)));
}

void JournalingRuntime::doEvents(viewer::runtime::EventProcedures& procedures) {
  JournalingProcedures journaling(procedures, write_);
  beneath_.doEvents(journaling);
}

}  // namespace conformance
