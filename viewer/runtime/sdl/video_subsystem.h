#pragma once

namespace viewer::runtime::sdl {

// Keeps the SDL video subsystem up for as long as it lives.
class VideoSubsystem {
 public:
  // Starts the video subsystem; throws RuntimeError when no display can be opened.
  VideoSubsystem();
  ~VideoSubsystem();
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;

  // Leaves the subsystem up when this goes, for a program about to end whose window
  // SDL could not take down.
  void leaveUp() { leaveUp_ = true; }

 private:
  bool leaveUp_ = false;
};

}  // namespace viewer::runtime::sdl
