#include "tests/support/compositor_start.h"

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <stdexcept>

#include "tests/support/child_process.h"
#include "tests/support/polling.h"

namespace testkit {

void makeCompositorFolders(const std::string& path) {
  std::filesystem::create_directories(path);
  chmod(path.c_str(), 0700);
  std::filesystem::create_directories("/tmp/.X11-unix");
  chmod("/tmp/.X11-unix", 01777);
}

std::string xDisplayNamedInLog(const std::string& log, const std::string& pattern,
                               const std::string& compositor, std::chrono::milliseconds timeout) {
  const std::regex listening(pattern);
  std::string name;
  const bool named = waitUntil(
      [&] {
        const std::string text = readFile(log);
        std::smatch found;
        if (!std::regex_search(text, found, listening)) return false;
        name = found[1];
        return name.size() > 1;
      },
      timeout);
  if (!named) throw std::runtime_error(compositor + " named no X display: " + readFile(log));
  return name;
}

}  // namespace testkit
