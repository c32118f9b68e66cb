// What a figure was measured on, reported beside it: the cores this process may use and the
// machine's load average over the last minute, plus a "min" aggregate for repeated runs, since
// the least-disturbed round is the one that says most about the code.
#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace bench {

inline void noteMachine(benchmark::State& state) {
  cpu_set_t set;
  CPU_ZERO(&set);
  state.counters["cores"] = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  double load[1] = {0};
  state.counters["load1"] = getloadavg(load, 1) == 1 ? load[0] : -1;
}

inline double minimumOf(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

}  // namespace bench
