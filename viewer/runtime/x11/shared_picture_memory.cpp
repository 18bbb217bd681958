#include "viewer/runtime/x11/shared_picture_memory.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <cstdint>

namespace viewer::runtime::x11 {

namespace {

// Below this a picture is too small for a segment of its own to pay.
constexpr std::size_t kSmallestSharedBlock = std::size_t{64} * 1024;

std::pmr::memory_resource& ordinaryMemory() { return *std::pmr::new_delete_resource(); }

}  // namespace

SharedPictureMemory::~SharedPictureMemory() {
  const std::lock_guard lock(mutex_);
  for (const auto& [address, id] : segments_) shmdt(address);
}

void* SharedPictureMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
  if (bytes >= kSmallestSharedBlock) {
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id != -1) {
      void* address = shmat(id, nullptr, 0);
      // Linux lets the X server attach a segment marked for removal while it exists.
      shmctl(id, IPC_RMID, nullptr);
      // shmat says it failed with the address -1.
      if (reinterpret_cast<std::intptr_t>(address) != -1) {
        // A picture is written whole as soon as it is decoded. One call maps all its
        // pages in, where a fault per page costs the first frame milliseconds; a kernel
        // without the call leaves the faults to come as before.
        madvise(address, bytes, MADV_POPULATE_WRITE);
        const std::lock_guard lock(mutex_);
        segments_.emplace(address, id);
        return address;
      }
    }
  }
  return ordinaryMemory().allocate(bytes, alignment);
}

void SharedPictureMemory::do_deallocate(void* address, std::size_t bytes, std::size_t alignment) {
  {
    const std::lock_guard lock(mutex_);
    if (segments_.erase(address) != 0) {
      shmdt(address);
      return;
    }
  }
  ordinaryMemory().deallocate(address, bytes, alignment);
}

std::optional<int> SharedPictureMemory::segmentAt(const void* address) const {
  const std::lock_guard lock(mutex_);
  const auto found = segments_.find(address);
  if (found == segments_.end()) return std::nullopt;
  return found->second;
}

}  // namespace viewer::runtime::x11
