// Whole level attempts as the checker plays them: the hint's stroke drawn into a real level of
// the game scene, then game time until the countdown decides. Each round (a repetition) is one
// attempt followed by its bare Box2D replay (box2d_replay.h): the world captured at the first step
// after the stroke ends (when it has become a body), every step after it replayed with what the
// game handed each body, the bees that came out of the hives appearing as they did. Counters: the
// attempt's wall time and its speed against real time; per frame after the stroke, the game's
// CPU time and the replay's over the same steps, and their ratio, and b2World's own profile of
// the game's steps; the cores this process may use and the load average; resident memory. With repetitions, min and median sit beside the mean.
//   ./build/buzzpaw_bench --benchmark_filter=LevelAttempt --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <string>

#include "app/level_attempt.h"
#include "box2d_replay.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "game_session.h"
#include "machine.h"
#include "thread_time.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void attemptLevel(benchmark::State& state, const char* id) {
  bench::GameSession& s = bench::gameSession();
  if (!s.ready) {
    state.SkipWithError("the game did not reach its home screen");
    return;
  }
  for (auto _ : state) {
    bench::Recorder recorder;
    s.engine.physics().setStepObserver([&](b2World& w, bool before) { recorder.observe(w, before); });
    const double gameStart = s.engine.time().time;
    double released = -1, profileMs = 0;
    int64_t frames = 0, steps = 0;
    const Clock::time_point start = Clock::now();
    AttemptResult r = s.attempt->play(id, StrokeKind::Hint, {0, 0}, [&](double) {
      if (released < 0) {
        released = bench::threadMs();
        recorder.recording = true;
        recorder.stepsLeft = INT_MAX;
        steps = s.engine.time().fixedStepCount;
      }
      // At 60 frames a second a frame holds at most one physics step.
      const int64_t now = s.engine.time().fixedStepCount;
      if (now > steps) profileMs += s.engine.physics().box2d().GetProfile().step * static_cast<double>(now - steps);
      steps = now;
      ++frames;
    });
    const double gameMs = bench::threadMs() - released - recorder.ms;
    const double attemptMs = msSince(start);
    recorder.recording = false;
    s.engine.physics().setStepObserver({});
    if (r.outcome != "won") {
      state.SkipWithError(("the hint did not win level " + std::string(id)).c_str());
      return;
    }
    size_t bodies = 0;
    const double rawMs = bench::replay(recorder, s.engine.physics().layers(), bodies);
    state.counters["ms_per_attempt"] = attemptMs;
    state.counters["x_real_time"] = (s.engine.time().time - gameStart) * 1000 / attemptMs;
    state.counters["frame_ms"] = gameMs / static_cast<double>(frames);
    state.counters["box2d_replay_ms"] = rawMs / static_cast<double>(frames);
    state.counters["game_over_box2d"] = rawMs > 0 ? gameMs / rawMs : 0;
    // b2World's own profile of its steps inside the game: what the game's Box2D steps cost there.
    state.counters["box2d_in_game_ms"] = profileMs / static_cast<double>(frames);
    state.counters["steps"] = static_cast<double>(recorder.steps.size());
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["rss_mb"] = residentMegabytes();
    bench::noteMachine(state);
  }
}

// The first level (one hive), and the busiest (the most bees: four hives, 58 bees).
void BM_LevelAttempt_First(benchmark::State& state) { attemptLevel(state, "1015"); }
void BM_LevelAttempt_Busiest(benchmark::State& state) { attemptLevel(state, "1019"); }
BENCHMARK(BM_LevelAttempt_First)->Iterations(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", bench::minimumOf);
BENCHMARK(BM_LevelAttempt_Busiest)->Iterations(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", bench::minimumOf);

}  // namespace
}  // namespace app
