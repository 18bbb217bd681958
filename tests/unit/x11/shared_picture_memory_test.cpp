/*
 * Allocates one frame-sized and one small block from the same resource, then asks the kernel about
 * the segment behind the frame, before and after the block is given back.
 */
#include "viewer/runtime/x11/shared_picture_memory.h"

#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace viewer::runtime::x11 {
namespace {

TEST(SharedPictureMemoryTest, FramesGetSegmentsThatNoneOutliveAndSmallBlocksOrdinaryMemory) {
  SharedPictureMemory memory;
  constexpr std::size_t kFrameBytes = std::size_t{1024} * 768 * 4;
  void* frame = memory.allocate(kFrameBytes, alignof(std::uint32_t));
  void* small = memory.allocate(64, alignof(std::uint32_t));
  const std::optional<int> segment = memory.segmentAt(frame);
  ASSERT_TRUE(segment.has_value());
  EXPECT_FALSE(memory.segmentAt(small).has_value());
  shmid_ds status{};
  ASSERT_EQ(shmctl(*segment, IPC_STAT, &status), 0);
  EXPECT_GE(status.shm_segsz, kFrameBytes);
  // A segment marked this way lives until its last detach, so even a crashed process leaves none
  // behind.
  EXPECT_NE(status.shm_perm.mode & SHM_DEST, 0U) << "marked for removal from the start";
  EXPECT_EQ(status.shm_perm.mode & 0777, 0600U) << "for this user only";
  // 3145728 bytes hold 786432 pixels, so this writes index 786431, the last.
  static_cast<std::uint32_t*>(frame)[kFrameBytes / 4 - 1] = 7;  // the whole block is usable
  memory.deallocate(small, 64, alignof(std::uint32_t));
  memory.deallocate(frame, kFrameBytes, alignof(std::uint32_t));
  // The freed address is only looked up here, not read through.
  EXPECT_FALSE(memory.segmentAt(frame).has_value());
  EXPECT_NE(shmctl(*segment, IPC_STAT, &status), 0) << "the segment is gone once let go";
}

}  // namespace
}  // namespace viewer::runtime::x11
