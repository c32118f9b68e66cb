// Uniform draws from the seeded generator.
#include "engine/core/random.h"

namespace engine {

int Random::range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max);
  return dist(generator_);
}

float Random::range(float min, float max) {
  if (!(max > min)) return min;
  std::uniform_real_distribution<float> dist(min, max);
  return dist(generator_);
}

}  // namespace engine
