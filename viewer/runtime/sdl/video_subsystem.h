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
};

}  // namespace viewer::runtime::sdl
