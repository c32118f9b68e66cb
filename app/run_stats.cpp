// Frame wall times and resident memory for the runner's `perf` command.
#include "app/run_stats.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace app {

void RunStats::end() {
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  ++frames_;
  totalMs_ += ms;
  maxMs_ = std::max(maxMs_, ms);
  if (ms > 20) ++over20_;
}

nlohmann::json RunStats::take() {
  nlohmann::json answer = {{"frames", frames_},
                           {"frameMsMean", frames_ ? totalMs_ / double(frames_) : 0.0},
                           {"frameMsMax", maxMs_},
                           {"framesOver20ms", over20_},
                           {"residentKb", residentKb()}};
  *this = RunStats();
  return answer;
}

int64_t residentKb() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return -1;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace app
