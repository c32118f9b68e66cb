// The random-integer generators.
#include "foundation/random_helper.h"

#include <chrono>
#include <ctime>
#include <random>

#include "engine/core/context.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/wall_clock.h"

namespace {

// A range in which every draw is 0 (min = max = 0) would redraw forever; give up after this many.
constexpr int kMaxRedraws = 1000;

// 100 ns ticks of the local clock since 0001-01-01.
int64_t localTicks() {
  auto now = wall_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  constexpr int64_t kTicksAtUnixEpoch = 621355968000000000;
  // tm_gmtoff is in seconds and a second holds 10,000,000 ticks, so a zone one hour ahead of UTC
  // adds 36,000,000,000.
  return sinceEpoch + kTicksAtUnixEpoch + static_cast<int64_t>(local.tm_gmtoff) * 10000000;
}

// Keeps the low 32 bits of one draw; the upper half of their range comes out negative, 0xFFFFFFFF
// as -1.
int32_t randomInt32(engine::Random& random) {
  uint32_t bytes = static_cast<uint32_t>(random.generator()());
  return static_cast<int32_t>(bytes);
}

// The shared rule of the date and byte generators: (draw mod r) + min, drawn again while it is 0.
template <class Draw>
int redrawWhileZero(const char* operation, int min, int max, Draw draw) {
  const int64_t r = static_cast<int64_t>(max) - min + 1;
  // Past this test min is 0 or positive, and the range can be empty only when min is 0. -5..5
  // returns -5 without a draw.
  if (min != 0 && (r <= 0 || min < 0)) return min;
  if (r <= 0) {
    engine::log::warning(std::string(operation) + ": empty range " + std::to_string(min) + ".." + std::to_string(max));
    return min;
  }
  for (int i = 0; i < kMaxRedraws; ++i) {
    // % keeps the draw's sign, so a negative draw can land below min: in 5..9 a draw of -9 gives
    // -4 + 5 = 1.
    int64_t v = draw() % r + min;
    if (v != 0) return static_cast<int>(v);
  }
  engine::log::warning(std::string(operation) + ": every draw in " + std::to_string(min) + ".." + std::to_string(max) +
                       " was 0");
  return 0;
}

}  // namespace

engine::Random& RandomHelper::ofSession() {
  struct Fallback {
    engine::Random random;
  };
  engine::Context& session = engine::Context::current();
  if (engine::Engine* engine = session.engine()) return engine->random();
  return session.state<Fallback>().random;
}

int32_t RandomHelper::guidHash(engine::Random& random) {
  auto& gen = random.generator();
  // The initialisers run left to right, so hi takes the first draw and lo the second; swapping
  // them changes no hash.
  uint64_t hi = gen(), lo = gen();
  uint32_t h = static_cast<uint32_t>(hi) ^ static_cast<uint32_t>(hi >> 32) ^ static_cast<uint32_t>(lo) ^
               static_cast<uint32_t>(lo >> 32);
  return static_cast<int32_t>(h);
}

int RandomHelper::GetNormalRandom(engine::Random& random, int min, int max) {
  if (max < min) {
    engine::log::warning("RandomHelper.GetNormalRandom: max " + std::to_string(max) + " is below min " +
                         std::to_string(min));
    return min;
  }
  // uniform_int_distribution requires min <= max, hence the test above. The local generator means
  // a call takes two draws from the shared source, however many the distribution uses.
  std::mt19937 generator(static_cast<uint32_t>(guidHash(random)));
  return std::uniform_int_distribution<int>(min, max)(generator);
}

int RandomHelper::GetGuidRandom(engine::Random& random, int min, int max) {
  const int64_t r = static_cast<int64_t>(max) - min + 1;
  if (r <= 0) {
    engine::log::warning("RandomHelper.GetGuidRandom: empty range " + std::to_string(min) + ".." + std::to_string(max));
    return min;
  }
  // The hash is signed: for (111111, 999999) r is 888889, so v runs from -777777 to 999999 before
  // the sign is dropped below.
  int64_t v = guidHash(random) % r + min;
  // With min 0 a zero is a valid result and stays. Elsewhere the redraws are bounded, so 0 can
  // still come back after kMaxRedraws.
  if (min != 0 && max != -1)
    for (int i = 0; v == 0 && i < kMaxRedraws; ++i) v = guidHash(random) % r + min;
  if (min >= 0 && v < 0) v = -v;
  return static_cast<int>(v);
}

int RandomHelper::GetDateRandom(int min, int max) {
  return redrawWhileZero("RandomHelper.GetDateRandom", min, max, [] { return localTicks(); });
}

int RandomHelper::GetRNGCryptoRandom(engine::Random& random, int min, int max) {
  return redrawWhileZero("RandomHelper.GetRNGCryptoRandom", min, max, [&random] { return static_cast<int64_t>(randomInt32(random)); });
}
