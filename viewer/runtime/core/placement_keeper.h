#pragma once

#include <cstdint>
#include <optional>

namespace viewer::runtime {

// A place on the screen, in pixels.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// What the window manager has done with a new window, as far as placing it goes.
struct PlacementSeen {
  ScreenPoint clientOrigin;    // where the client area's top-left corner is now
  bool managed = false;        // a manager has taken the window on (put a frame around it)
  bool extentsKnown = false;   // the manager publishes the frame's size (_NET_FRAME_EXTENTS)
};

// What the runtime should do about the window's place.
enum class PlacementStep {
  Wait,      // ask again later
  Done,      // nothing more, ever
  Move,      // ask once for the move that puts the client area where it belongs
  MoveByMessage,  // ask for it once more, in the EWMH message to the manager
  Recreate,  // make the window again at recreateAt()
};

// Gets the client area to the place its layout gives, whatever the window manager's
// frame, with as few requests as it takes: none where the manager honours the place
// asked at creation, one move where it honours moves, and, where a manager places its
// frame's outer corner at the created position and ignores moves (weston's XWayland
// manager), one new window created that far off. A manager that publishes its frame
// and still refuses the place (a title bar kept below the screen's top, a window too
// large for the work area) is first asked once more in the EWMH message, which kwin
// grants where it holds a client's own move inside the work area, then left to its
// policy. It watches only the window's first second or so: a user may move the window
// later.
class PlacementKeeper {
 public:
  // Time to let a manager finish placing a window after it has taken it on, in ms.
  static constexpr std::uint32_t kSettleMilliseconds = 150;
  // Longest wait for a manager to take a window on at all, in ms; then there is none.
  static constexpr std::uint32_t kManagerWaitMilliseconds = 1000;

  explicit PlacementKeeper(ScreenPoint wanted) : wanted_(wanted) {}

  // The window was (re)created at `createdAt` and shown at `nowMilliseconds`.
  void shown(ScreenPoint createdAt, std::uint32_t nowMilliseconds);
  // Whether step() wants a look at the window now.
  bool due(std::uint32_t nowMilliseconds) const;
  // The next step, given what the window looks like now.
  PlacementStep step(std::uint32_t nowMilliseconds, const PlacementSeen& seen);
  // Where to create the window again after PlacementStep::Recreate.
  ScreenPoint recreateAt() const { return recreateAt_; }

 private:
  enum class Stage { Hidden, Settling, Moved, MovedByMessage, Recreated, Done };

  ScreenPoint wanted_;
  ScreenPoint createdAt_;
  ScreenPoint recreateAt_;
  Stage stage_ = Stage::Hidden;
  std::uint32_t shownAt_ = 0;
  std::uint32_t nextLook_ = 0;
};

}  // namespace viewer::runtime
