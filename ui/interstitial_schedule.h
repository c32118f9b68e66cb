// When entering a level is due an interstitial: the first level number with one and the interval
// after it, both as the configuration texts hold them (the start is compared as text first).
#pragma once

#include <string>
#include <vector>

namespace interstitial_schedule {

// levelNumber: the current level number; schedule: {start, interval}. A schedule that is not two
// entries of which the interval is an integer gives false, with a log line.
bool isDue(int levelNumber, const std::vector<std::string>& schedule);

}  // namespace interstitial_schedule
