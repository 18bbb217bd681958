/*
 * Prepares the folders a compositor expects and later learns its X display by polling its log. The
 * sessions call makeCompositorFolders before they spawn the compositor and xDisplayNamedInLog
 * afterwards.
 */
#include "tests/support/compositor_start.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "tests/support/child_process.h"
#include "tests/support/polling.h"

namespace testkit {

void makeCompositorFolders(const std::string& path) {
  std::filesystem::create_directories(path);
  // The umask can narrow the mode of a new folder, and an existing one keeps its own, so the mode
  // is set explicitly.
  chmod(path.c_str(), 0700);
  std::filesystem::create_directories("/tmp/.X11-unix");
  chmod("/tmp/.X11-unix", 01777);
}

namespace {

// ":N" where `text` starts with it; empty where it does not.
std::string displayNameAtStart(std::string_view text) {
  if (!text.starts_with(':')) return {};
  // ":1\n" gives ":1"; a colon with no digits gives just ":".
  const std::size_t end = text.find_first_not_of("0123456789", 1);
  return std::string(text.substr(0, end));
}

}  // namespace

std::string xDisplayNamedInLog(const std::string& log, const std::string& lead,
                               const std::string& compositor, std::chrono::milliseconds timeout) {
  std::string name;
  const bool named = waitUntil(
      [&] {
        const std::string text = readFile(log);
        const std::size_t at = text.find(lead);
        if (at == std::string::npos) return false;
        name = displayNameAtStart(std::string_view(text).substr(at + lead.size()));
        // A lone ":" means the number is not in the log yet, so polling goes on.
        return name.size() > 1;
      },
      timeout);
  if (!named) throw std::runtime_error(compositor + " named no X display: " + readFile(log));
  return name;
}

}  // namespace testkit
