#pragma once

#include <cstddef>
#include <map>
#include <memory_resource>
#include <mutex>
#include <optional>

namespace viewer::runtime::x11 {

// Memory for decoded pictures in System V shared-memory segments, one per picture, so
// that the X server can read a frame in place (MIT-SHM) instead of being sent it on every
// pass. Small blocks, and blocks the system refuses a segment for, come from ordinary
// memory. Each segment is marked for removal as soon as it is made: the system frees it
// when the last process lets go, so none outlives the program however it ends.
// Thread-safe: frames are decoded, and their blocks allocated, on a thread of their own
// while the window looks segments up to paint.
class SharedPictureMemory final : public std::pmr::memory_resource {
 public:
  SharedPictureMemory() = default;
  ~SharedPictureMemory() override;
  SharedPictureMemory(const SharedPictureMemory&) = delete;
  SharedPictureMemory& operator=(const SharedPictureMemory&) = delete;

  // The id of the shared segment that starts at `address`, if it is one of these.
  std::optional<int> segmentAt(const void* address) const;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* address, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  mutable std::mutex mutex_;
  std::map<const void*, int> segments_;  // start address -> segment id
};

}  // namespace viewer::runtime::x11
