/*
 * Starts a program with posix_spawn in a process group of its own, follows it by polling waitpid,
 * and ends it by signalling the whole group. waitForExit reaps the child and keeps the decoded
 * status in result_, so later calls return it without asking the kernel again. stop relies on
 * waitForExit, the destructor on stop, and runToEnd on the destructor, also when it throws. Output
 * goes to files instead of pipes, so it can be read back while the program runs and a full pipe
 * cannot block it.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>  // also declares environ: g++ and clang++ define _GNU_SOURCE

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace testkit {

namespace {

// An entry without '=' is returned whole, because find then gives npos.
std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The inherited environment less the `unset` names, with `overrides` put in place of
// same-named entries.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides,
                                           const std::vector<std::string>& unset) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string inherited(*entry);
    bool replaced = false;
    for (const std::string& o : overrides) replaced = replaced || nameOf(o) == nameOf(inherited);
    for (const std::string& name : unset) replaced = replaced || name == nameOf(inherited);
    if (!replaced) merged.push_back(inherited);
  }
  // With PATH=/bin inherited and PATH=/x in `overrides`, the inherited entry was skipped above, so
  // the child sees PATH=/x alone.
  merged.insert(merged.end(), overrides.begin(), overrides.end());
  return merged;
}

// The result points into `strings`, which must stay alive and unchanged while it is used. The
// closing null is how posix_spawn finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

ExitResult decode(int waitStatus) {
  // exit(3) decodes to {true, 3, 0}, death by SIGKILL to {false, 0, 9}.
  if (WIFEXITED(waitStatus)) return {true, WEXITSTATUS(waitStatus), 0};
  return {false, 0, WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0};
}

}  // namespace

ChildProcess::ChildProcess(const ChildOptions& options)
    : outputPath_(options.outputPath), errorPath_(options.errorPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.outputPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errorPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child carries out these actions in the order they were added, so a passed descriptor of 0,
  // 1 or 2 would by now be the file opened over it.
  if (options.passedDescriptor) {
    posix_spawn_file_actions_adddup2(&actions, *options.passedDescriptor, 3);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Group 0 means a new group whose id is the child's pid, which is what lets stop address the
  // group as -pid_.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<std::string> argv = options.argv;
  std::vector<std::string> environment = mergedEnvironment(options.environment, options.unset);
  // The path is used as given, without a PATH search, so argv must hold at least that one element.
  // posix_spawn returns its error number instead of setting errno.
  const int error = posix_spawn(&pid_, argv.front().c_str(), &actions, &attributes,
                                pointersTo(argv).data(), pointersTo(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(error));
  }
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv)
    : ChildProcess(ChildOptions{argv, {}, "/dev/null", "/dev/null", std::nullopt, {}}) {}

ChildProcess::~ChildProcess() { stop(); }

std::optional<ExitResult> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Once result_ is set the loop is skipped: a child can be reaped once, and a second waitpid
  // would fail.
  while (!result_) {
    int waitStatus = 0;
    // WNOHANG makes waitpid return 0 while the child runs. It comes before the deadline check, so
    // a timeout of 0 still looks once, as running() needs.
    if (waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
      result_ = decode(waitStatus);
    } else if (std::chrono::steady_clock::now() >= deadline) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return result_;
}

void ChildProcess::stop() {
  // The group may hold helpers even after its leader has ended.
  kill(-pid_, SIGTERM);
  if (!waitForExit(std::chrono::seconds(3))) {
    kill(-pid_, SIGKILL);
    waitForExit(std::chrono::seconds(3));
  }
  // Helpers that outlived both the leader and SIGTERM are killed here, even when the leader itself
  // ended in time.
  kill(-pid_, SIGKILL);
}

std::string ChildProcess::output() const { return readFile(outputPath_); }

std::string ChildProcess::errors() const { return readFile(errorPath_); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ExitResult runToEnd(const ChildOptions& options, std::chrono::milliseconds timeout) {
  ChildProcess child(options);
  const std::optional<ExitResult> result = child.waitForExit(timeout);
  if (!result) throw std::runtime_error(options.argv.front() + " did not end in time");
  return *result;
}

}  // namespace testkit
