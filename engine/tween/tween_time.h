// Checking the times callers hand to tweens: a negative or non-finite time is logged and
// taken as 0, so a bad value in a template or a stored setting cannot stall a tween forever.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

inline double checkedTime(double seconds, const char* operation) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  log::warning(std::string(operation) + ": time " + std::to_string(seconds) + " s is not usable; 0 used");
  return 0;
}

}  // namespace engine
