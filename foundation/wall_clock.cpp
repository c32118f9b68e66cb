// The replaceable calendar clock.
#include "foundation/wall_clock.h"

namespace wall_clock {
namespace {
Clock& current() {
  static Clock clock;
  return clock;
}
}  // namespace

std::chrono::system_clock::time_point now() {
  return current() ? current()() : std::chrono::system_clock::now();
}

void set(Clock clock) { current() = std::move(clock); }

}  // namespace wall_clock
