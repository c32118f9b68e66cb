// Four random-integer generators with their historic rules (see each). Every draw comes from the
// seeded random numbers handed in (the engine's), so a run under --seed gives the same numbers each time; the
// "GUID" whose hash seeds a draw is sixteen bytes of that source.
#pragma once

#include <cstdint>

#include "engine/core/random.h"

class RandomHelper {
 public:
  // For static callers with no engine at hand: the session's engine's random numbers, or the
  // session's own fixed-seed ones when it has no engine (pure tests).
  static engine::Random& ofSession();
  // Uniform from min to max inclusive, from a generator seeded with a new GUID's hash.
  static int GetNormalRandom(engine::Random& random, int min, int max);
  // (hash mod r) + min with r = max − min + 1, redrawn while 0 unless min is 0 or max is −1, then
  // made non-negative when min ≥ 0. (111111, 999999) gives 1 to 999999.
  static int GetGuidRandom(engine::Random& random, int min, int max);
  // (clock ticks mod r) + min, redrawn while 0; min itself when min ≠ 0 and (r ≤ 0 or min < 0).
  static int GetDateRandom(int min, int max);
  // (signed 32-bit value of 4 random bytes mod r) + min, redrawn while 0; min as above.
  static int GetRNGCryptoRandom(engine::Random& random, int min, int max);

  // The 32-bit signed hash of a newly drawn GUID: its four little-endian words XORed.
  static int32_t guidHash(engine::Random& random);
};
