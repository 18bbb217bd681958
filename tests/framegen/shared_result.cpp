#include "shared_result.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace framegen::testing {

namespace {

// Holds an exclusive lock on a file of its own for as long as it lives.
class FileLock {
 public:
  explicit FileLock(const std::string& path)
      : descriptor_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (descriptor_ < 0 || flock(descriptor_, LOCK_EX) != 0) {
      throw std::runtime_error("cannot lock " + path);
    }
  }
  ~FileLock() { close(descriptor_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int descriptor_;
};

// 64-bit FNV-1a, over `bytes` after `hash`.
std::uint64_t fnv1a(std::uint64_t hash, const std::string& bytes) {
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string wholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::string sharedResult(const std::string& path, const std::string& key,
                         const std::function<std::string()>& compute) {
  if (path.empty()) return compute();
  const FileLock lock(path + ".lock");
  {
    std::ifstream kept(path, std::ios::binary);
    std::string keptKey;
    if (kept && std::getline(kept, keptKey) && keptKey == key) {
      std::ostringstream result;
      result << kept.rdbuf();
      return result.str();
    }
  }
  std::string result = compute();
  // Written whole and then renamed, so that a process stopped halfway leaves no half
  // result to be read as a whole one.
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << key << '\n' << result;
    if (!out.flush()) throw std::runtime_error("cannot write " + partial);
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    throw std::runtime_error("cannot keep the result in " + path);
  }
  return result;
}

std::string contentKey(const std::vector<std::string>& paths) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const std::string& path : paths) hash = fnv1a(hash, wholeFile(path));
  // The program itself: a rebuilt test may work the result out differently.
  struct stat program {};
  if (stat("/proc/self/exe", &program) != 0) throw std::runtime_error("cannot stat this program");
  std::ostringstream key;
  key << std::hex << hash << ' ' << std::dec << program.st_size << ' ' << program.st_mtim.tv_sec
      << '.' << program.st_mtim.tv_nsec;
  return key.str();
}

}  // namespace framegen::testing
