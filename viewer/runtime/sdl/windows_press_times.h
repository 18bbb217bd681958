#pragma once

// The time the user pressed the primary button, on Windows: SDL stamps its button event
// with the time it read it, the window message carries the time of the press itself.
namespace viewer::runtime::sdl {

// Starts queuing, ahead of each primary press's button event, an event of its own with
// the press message's time (see primaryPressTime()); for as long as video is up.
void watchPrimaryPresses();

// Stops it, before video goes down.
void stopWatchingPrimaryPresses();

}  // namespace viewer::runtime::sdl
