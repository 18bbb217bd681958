#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// How a program ended.
struct ExitResult {
  bool exited = false;  // ended by exit(); otherwise killed by `signal`
  int status = 0;       // exit status when `exited`
  int signal = 0;       // the signal that ended it otherwise
};

// What to start and where its output goes.
struct ChildOptions {
  std::vector<std::string> argv;                  // argv[0] is a path
  std::vector<std::string> environment;           // NAME=value, replacing inherited ones
  std::string outputPath = "/dev/null";           // standard output goes here
  std::string errorPath = "/dev/null";            // standard error goes here
  std::optional<int> passedDescriptor;            // handed on as descriptor 3
  std::vector<std::string> unset;                 // names left out of the inherited ones
};

// A program running in a process group of its own; the whole group is stopped when
// the object goes, so that nothing it started outlives a test.
class ChildProcess {
 public:
  // Starts the program; throws std::runtime_error when it cannot be started.
  explicit ChildProcess(const ChildOptions& options);
  // Starts `argv` with the inherited environment, its output thrown away.
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The process id, which is also its group id.
  pid_t pid() const { return pid_; }
  // Whether the program is still running.
  bool running() { return !waitForExit(std::chrono::milliseconds(0)).has_value(); }
  // Waits up to `timeout` for the program to end; nothing if it is still running.
  std::optional<ExitResult> waitForExit(std::chrono::milliseconds timeout);
  // Ends the process group: a polite signal first, then a forceful one.
  void stop();
  // Everything the program has written to its standard output so far.
  std::string output() const;
  // Everything the program has written to its standard error so far.
  std::string errors() const;

 private:
  pid_t pid_ = -1;
  std::optional<ExitResult> result_;
  std::string outputPath_;
  std::string errorPath_;
};

// The whole content of the file at `path`, or nothing if it cannot be read.
std::string readFile(const std::string& path);

// Runs a program to its end, at most `timeout`; throws std::runtime_error if it hangs.
ExitResult runToEnd(const ChildOptions& options, std::chrono::milliseconds timeout);

}  // namespace testkit
