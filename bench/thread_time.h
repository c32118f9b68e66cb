// The clock the render and play benchmarks time both sides of a ratio with: this thread's CPU
// time, in milliseconds. Other processes' load barely moves it (it still moves with the caches and
// the clock speed they leave), and the reference is timed alike in the same round.
#pragma once

#include <time.h>

namespace bench {

inline double threadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace bench
