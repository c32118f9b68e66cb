// What the runner's `perf` command reports: the wall time each frame took and the process's
// resident memory. Measurement only: nothing of the game reads these, so a script's run stays
// the same whatever the machine's speed.
#pragma once

#include <chrono>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace app {

class RunStats {
 public:
  // Times one frame of the engine: call begin() before it and end() after it.
  void begin();
  void end();
  // {"frames", "frameMsMean", "frameMsMax", "framesOver20ms", "frameCpuMsMean", "residentKb"}:
  // the frames since the last call (wall time, and the processor time of the game's thread, which
  // other processes loading the machine hardly change), and the memory now. The counts start again.
  nlohmann::json take();

 private:
  std::chrono::steady_clock::time_point start_;
  double startCpuMs_ = 0;
  double cpuMs_ = 0;
  int64_t frames_ = 0;
  int64_t over20_ = 0;
  double totalMs_ = 0;
  double maxMs_ = 0;
};

// The process's resident memory in KiB (from /proc/self/statm), or -1 where it cannot be read.
int64_t residentKb();

}  // namespace app
