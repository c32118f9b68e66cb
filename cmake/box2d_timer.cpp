// Box2D's profile timer, without the clock, for the Box2D we build with the game. b2World::Step
// reads the clock a few times per step and per island to fill in its profile (b2World::GetProfile),
// which the game never reads: on this machine that was 2.7 % of the level checker's time. The
// benchmarks, which report the profile, build Box2D's own timer into themselves instead
// (CMakeLists.txt), and the linker then leaves this one out of them.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
