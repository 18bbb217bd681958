#pragma once

#include <string>
#include <vector>

namespace testkit {

// Writes `count` distinct 1024x768 test pictures as JPEG files into `directory` and
// returns their paths. Each has its own pattern, so that no two decode alike.
std::vector<std::string> writeTestFrames(const std::string& directory, int count);

}  // namespace testkit
