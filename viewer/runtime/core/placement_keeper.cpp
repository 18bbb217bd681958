#include "viewer/runtime/core/placement_keeper.h"

namespace viewer::runtime {

namespace {

// Whether `now` has reached `moment` on a 32-bit millisecond clock that may wrap.
bool reached(std::uint32_t now, std::uint32_t moment) {
  return static_cast<std::int32_t>(now - moment) >= 0;
}

}  // namespace

void PlacementKeeper::shown(ScreenPoint createdAt, std::uint32_t nowMilliseconds) {
  createdAt_ = createdAt;
  if (stage_ == Stage::Hidden) stage_ = Stage::Settling;
  shownAt_ = nowMilliseconds;
  nextLook_ = nowMilliseconds + kSettleMilliseconds;
}

bool PlacementKeeper::due(std::uint32_t nowMilliseconds) const {
  return stage_ != Stage::Hidden && stage_ != Stage::Done && reached(nowMilliseconds, nextLook_);
}

PlacementStep PlacementKeeper::step(std::uint32_t nowMilliseconds, const PlacementSeen& seen) {
  // A window not yet taken on stands where it was created, which says nothing of where
  // the manager will put it; without any manager it stays there.
  if (!seen.managed && !reached(nowMilliseconds, shownAt_ + kManagerWaitMilliseconds)) {
    nextLook_ = nowMilliseconds + kSettleMilliseconds / 3;
    return PlacementStep::Wait;
  }
  nextLook_ = nowMilliseconds + kSettleMilliseconds;
  if (seen.clientOrigin == wanted_ || stage_ == Stage::Recreated) {
    stage_ = Stage::Done;
    return PlacementStep::Done;
  }
  if (stage_ == Stage::Settling) {
    stage_ = Stage::Moved;
    return PlacementStep::Move;
  }
  // The move did nothing. A manager that tells its frame's size has a policy of its
  // own, which may yield to the move asked of it in a message; one that does not may
  // have put its frame's corner where the window was made.
  if (seen.extentsKnown && stage_ == Stage::Moved) {
    stage_ = Stage::MovedByMessage;
    return PlacementStep::MoveByMessage;
  }
  if (seen.extentsKnown || !seen.managed) {
    stage_ = Stage::Done;
    return PlacementStep::Done;
  }
  recreateAt_ = {createdAt_.x - (seen.clientOrigin.x - wanted_.x),
                 createdAt_.y - (seen.clientOrigin.y - wanted_.y)};
  stage_ = Stage::Recreated;
  return PlacementStep::Recreate;
}

}  // namespace viewer::runtime
