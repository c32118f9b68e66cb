// The calendar clock behind time stamps and the date-seeded random numbers. Real time in the app;
// tests pin it so the rounding of a time stamp can be checked exactly.
#pragma once

#include <chrono>
#include <functional>

namespace wall_clock {

using Clock = std::function<std::chrono::system_clock::time_point()>;

std::chrono::system_clock::time_point now();
// An empty function goes back to the system clock.
void set(Clock clock);

}  // namespace wall_clock
