// The interstitial pacing rule over the two configuration texts.
#include "ui/interstitial_schedule.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/log.h"

namespace interstitial_schedule {

namespace {

// strtol reports overflow only through errno, so it is zeroed first; the end check refuses
// trailing text, so "12a" fails while "-3" passes.
bool parseInt(const std::string& text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

}  // namespace

bool isDue(int levelNumber, const std::vector<std::string>& schedule) {
  if (schedule.size() < 2) {
    engine::log::warning("interstitial.schedule: expected a start and an interval, got " +
                         std::to_string(schedule.size()) + " entries; no interstitial");
    return false;
  }
  const std::string& start = schedule[0];
  // The start level is due even when the interval is unreadable, since this comes before any
  // parsing. With {"5", "3"}, level 5 returns here and level 8 below, as (8 - 5) % 3 is 0.
  if (std::to_string(levelNumber) == start) return true;
  long first = 0, interval = 0;
  if (!parseInt(start, first) || !parseInt(schedule[1], interval)) {
    engine::log::warning("interstitial.schedule: \"" + start + "\", \"" + schedule[1] +
                         "\" are not whole numbers; no interstitial");
    return false;
  }
  if (levelNumber <= first) return false;
  // A zero interval leaves only the start level due, and must stop here because the remainder
  // would divide by zero.
  if (interval == 0) return false;
  return (levelNumber - first) % interval == 0;
}

}  // namespace interstitial_schedule
