#pragma once

#include <array>

namespace framegen {

// The file sizes, slot by slot, that the frame set is meant to come close to: they rise and
// fall with how much of the machine each view shows, from 28,614 to 45,144 bytes. The
// renderer prints each frame's size beside them.
inline constexpr std::array<int, 24> kReferenceFrameBytes = {
    41448, 42272, 45144, 44089, 39256, 31779, 31066, 32741, 34359, 35463, 35866, 34028,
    35700, 36791, 36880, 35501, 31417, 28614, 32207, 38384, 38722, 39441, 41274, 41946};

}  // namespace framegen
