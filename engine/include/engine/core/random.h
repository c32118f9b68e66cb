// The engine's one source of random numbers, seedable so a run can be reproduced (--seed).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : generator_(seed) {}
  void seed(uint64_t seed) { generator_.seed(seed); }
  // Whole number from min to max inclusive (max < min gives min).
  int range(int min, int max);
  // Float from min (inclusive) to max (exclusive).
  float range(float min, float max);
  std::mt19937_64& generator() { return generator_; }

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
