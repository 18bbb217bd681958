#pragma once

#include <functional>
#include <string>
#include <vector>

namespace framegen::testing {

// A result that several test processes need and that takes long to work out: the first
// process to ask works it out and keeps it in the file at `path`, under an exclusive
// lock, so that a process asking meanwhile waits for it instead of working it out again.
// A kept result counts only for the same `key`: whatever it was worked out from (the
// inputs' bytes, the test program) goes into the key. Without a `path`, `compute` runs.
std::string sharedResult(const std::string& path, const std::string& key,
                         const std::function<std::string()>& compute);

// A key that changes with the bytes of each file at `paths` and with this program.
std::string contentKey(const std::vector<std::string>& paths);

}  // namespace framegen::testing
