#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

// A program started with posix_spawn in a process group of its own, its output thrown
// away; the whole group is stopped when the object goes.
class SpawnedProgram {
 public:
  // Starts argv (argv[0] a path) with the inherited environment; throws
  // std::runtime_error when it cannot be started.
  explicit SpawnedProgram(const std::vector<std::string>& argv);
  ~SpawnedProgram();
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;

  // The process id, which is also its group id.
  pid_t pid() const { return pid_; }
  // Whether the program is still running.
  bool running();
  // Ends the group, politely first, and reaps the program.
  void stop();

 private:
  bool reaped(int waitMilliseconds);

  pid_t pid_ = -1;
  bool ended_ = false;
};

// The peak resident set (VmHWM) of a running process, in bytes; 0 if unreadable.
long long peakResidentBytes(pid_t pid);

}  // namespace bench
