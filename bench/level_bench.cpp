// Whole level attempts as the checker plays them: the hint's stroke drawn into a real level of
// the game scene, then game time until the countdown decides. Counters: wall time per attempt and
// its speed against real time; per frame after the stroke, the whole frame, the Box2D steps inside
// it (b2World's own step profile) and their ratio; the software render at 540 × 960; resident
// memory.
//   ./build/buzzpaw_bench --benchmark_filter=LevelAttempt
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/front_end.h"
#include "app/level_attempt.h"
#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"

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

// One booted game for the whole run: the engine, the store and the settings are process-wide.
struct Session {
  engine::Engine engine;
  std::ostringstream discard;
  std::unique_ptr<ScriptRunner> runner;
  std::unique_ptr<LevelAttempt> attempt;
  bool ready = false;

  Session() {
    Options options;
    options.editor = true;
    options.headless = true;
    options.seed = 1;
    options.dataDir = (std::filesystem::temp_directory_path() / ("buzzpaw-bench-" + std::to_string(getpid()))).string();
    configure(engine, options);
    if (!startScene(engine, options.scene)) return;
    runner = std::make_unique<ScriptRunner>(engine, discard);
    attempt = std::make_unique<LevelAttempt>(engine, *runner);
    std::string error;
    ready = attempt->reachHome(error);
  }
  ~Session() { std::filesystem::remove_all(::engine::dataDir()); }
};

Session& session() {
  static Session s;
  return s;
}

void attemptLevel(benchmark::State& state, const char* id, bool render) {
  Session& s = session();
  if (!s.ready) {
    state.SkipWithError("the game did not reach its home screen");
    return;
  }
  std::unique_ptr<engine::Renderer> renderer = render ? engine::makeHeadlessRenderer(540, 960) : nullptr;
  double attemptMs = 0, gameSeconds = 0, releasedMs = 0, box2dMs = 0, renderMs = 0;
  int64_t frames = 0, attempts = 0;
  for (auto _ : state) {
    const double gameStart = s.engine.time().time;
    int64_t steps = s.engine.time().fixedStepCount;
    Clock::time_point released{}, start = Clock::now();
    AttemptResult r = s.attempt->play(id, StrokeKind::Hint, {0, 0}, [&](double) {
      if (released == Clock::time_point{}) released = Clock::now();
      // At 60 frames a second a frame holds at most one 0.02 s physics step.
      const int64_t now = s.engine.time().fixedStepCount;
      if (now > steps) box2dMs += s.engine.physics().box2d().GetProfile().step * static_cast<double>(now - steps);
      steps = now;
      ++frames;
      if (renderer) {
        Clock::time_point t = Clock::now();
        renderer->render(s.engine);
        renderMs += msSince(t);
      }
    });
    attemptMs += msSince(start);
    releasedMs += msSince(released);
    gameSeconds += s.engine.time().time - gameStart;
    ++attempts;
    if (r.outcome != "won") {
      state.SkipWithError(("the hint did not win level " + std::string(id)).c_str());
      return;
    }
  }
  const double simulatedMs = releasedMs - renderMs;
  state.counters["ms_per_attempt"] = attemptMs / attempts;
  state.counters["x_real_time"] = gameSeconds * 1000 / attemptMs;
  state.counters["frame_ms"] = simulatedMs / frames;
  state.counters["box2d_ms"] = box2dMs / frames;
  state.counters["frame_over_box2d"] = box2dMs > 0 ? simulatedMs / box2dMs : 0;
  if (renderer) state.counters["render_ms"] = renderMs / frames;
  state.counters["rss_mb"] = residentMegabytes();
}

// The first level (one hive), and the busiest (three hives, 36 bees).
void BM_LevelAttempt_First(benchmark::State& state) { attemptLevel(state, "1015", false); }
void BM_LevelAttempt_Busiest(benchmark::State& state) { attemptLevel(state, "1009", false); }
void BM_LevelAttempt_BusiestRendered(benchmark::State& state) { attemptLevel(state, "1009", true); }
BENCHMARK(BM_LevelAttempt_First)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelAttempt_Busiest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelAttempt_BusiestRendered)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace app
