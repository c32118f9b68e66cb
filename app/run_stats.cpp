// Frame wall times and resident memory for the runner's `perf` command.
#include "app/run_stats.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace app {
namespace {

// Measures frames between begin() and end() by two clocks, wall time and this thread's processor
// time, and adds them up until take() reports and clears them. Both calls must come from the same
// thread, since the processor clock is per thread.
double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace

void RunStats::begin() {
  start_ = std::chrono::steady_clock::now();
  startCpuMs_ = threadCpuMs();
}

void RunStats::end() {
  cpuMs_ += threadCpuMs() - startCpuMs_;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  ++frames_;
  totalMs_ += ms;
  maxMs_ = std::max(maxMs_, ms);
  if (ms > 20) ++over20_;
}

nlohmann::json RunStats::take() {
  // With no frames counted the means are 0, which avoids a division by zero.
  nlohmann::json answer = {{"frames", frames_},
                           {"frameMsMean", frames_ ? totalMs_ / double(frames_) : 0.0},
                           {"frameMsMax", maxMs_},
                           {"framesOver20ms", over20_},
                           {"frameCpuMsMean", frames_ ? cpuMs_ / double(frames_) : 0.0},
                           {"residentKb", residentKb()}};
  *this = RunStats();
  return answer;
}

int64_t residentKb() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return -1;
  // statm counts in pages: with pages of 4096 bytes, 500 resident pages give 500 * 4 = 2000 KiB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace app
