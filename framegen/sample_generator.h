#pragma once

#include <cstdint>

namespace framegen {

// Small seeded generator (SplitMix64) so every pixel's jitter depends only on its seed.
class SampleGenerator {
 public:
  // Starts the sequence from a seed; equal seeds give equal sequences.
  explicit SampleGenerator(std::uint64_t seed) : state_(seed) {}

  // Next raw 64-bit value.
  std::uint64_t nextBits() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform value in [0, 1) with 53 bits of resolution.
  double nextUnit() { return static_cast<double>(nextBits() >> 11) * (1.0 / 9007199254740992.0); }

 private:
  std::uint64_t state_;
};

// Mixes several integers into one seed so neighbouring pixels get unrelated sequences.
inline std::uint64_t mixSeed(std::uint64_t base, std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  SampleGenerator g(base ^ (a * 0x100000001B3ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^ (c * 0x165667B19E3779F9ULL));
  return g.nextBits();
}

}  // namespace framegen
