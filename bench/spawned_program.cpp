/*
 * Starts a child program, watches it and ends it with its process group. Questions about its life
 * go through one polling wait, which also reaps the child and remembers that it did, so that
 * stop() sends no signal after that. Peak memory comes from /proc, which has it only while the
 * process lives.
 */
#include "bench/spawned_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>  // also declares environ: g++ and clang++ define _GNU_SOURCE

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace bench {

SpawnedProgram::SpawnedProgram(const std::vector<std::string>& argv) {
  // posix_spawn wants pointers to writable characters, so they point into this copy, which must
  // outlive the call.
  std::vector<std::string> strings = argv;
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group numbered by the child's own pid, which is what lets stop() signal
  // the group as -pid_.
  posix_spawnattr_setpgroup(&attributes, 0);
  const int error =
      posix_spawn(&pid_, pointers.front(), &actions, &attributes, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(error));
  }
}

SpawnedProgram::~SpawnedProgram() { stop(); }

bool SpawnedProgram::running() { return !reaped(0); }

void SpawnedProgram::stop() {
  // The viewer spins on one processor by design; it must not outlive its measurement.
  if (!reaped(0)) kill(-pid_, SIGTERM);
  if (!reaped(3000)) {
    kill(-pid_, SIGKILL);
    reaped(3000);
  }
}

bool SpawnedProgram::reaped(int waitMilliseconds) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  // A wait of 0 still asks waitpid once before the deadline ends the loop. ended_ stays set, as a
  // reaped child cannot be waited for again.
  while (!ended_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
    } else if (std::chrono::steady_clock::now() >= deadline) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return ended_;
}

long long peakResidentBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    // A line "VmHWM: 2048 kB" loses its 6-character label and gives 2048 * 1024 = 2097152 bytes.
    std::istringstream fields(line.substr(6));
    long long kibibytes = 0;
    fields >> kibibytes;
    return kibibytes * 1024;
  }
  return 0;
}

}  // namespace bench
