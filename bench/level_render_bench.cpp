// The software frame of the busiest level (the most bees: 1019, four hives, 58 bees) at the
// phone-sized 540 × 960, smooth pictures: each round (a repetition) plays the hint's attempt and
// renders every frame after the stroke (or two seconds of the results screen that follows) twice,
// through the renderer and as the bare SDL frame of the same pictures (bare_blit.h) right after
// it on the same canvas. Counters, CPU time of this thread per frame: the renderer's frame, the
// bare frame, their ratio, the renderer's worst frame, the pictures a frame draws; the cores this
// process may use and the load average. With repetitions, min and median sit beside the mean.
//   SDL_VIDEODRIVER=dummy ./build/buzzpaw_bench --benchmark_filter='RenderBusiestLevel|RenderResults' --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/level_attempt.h"
#include "app/runner.h"
#include "bare_blit.h"
#include "engine/core/engine.h"
#include "engine/render/picture_record.h"
#include "engine/render/renderer.h"
#include "game_session.h"
#include "machine.h"
#include "thread_time.h"

namespace app {
namespace {

constexpr const char* kBusiest = "1019";

// The renderer's frame and the bare frame of its pictures, summed over the frames of a round.
struct FrameTimes {
  double renderMs = 0, bareMs = 0, worst = 0;
  int64_t frames = 0, pictures = 0;

  void add(engine::Renderer& renderer, const engine::PictureRecord& record, engine::Engine& engine) {
    const double t0 = bench::threadMs();
    renderer.render(engine);
    const double t1 = bench::threadMs();
    bench::drawBare(renderer.sdl(), record);
    const double t2 = bench::threadMs();
    renderMs += t1 - t0;
    bareMs += t2 - t1;
    worst = std::max(worst, t1 - t0);
    pictures += static_cast<int64_t>(record.pictures.size());
    ++frames;
  }
  void report(benchmark::State& state) const {
    const double n = static_cast<double>(frames);
    state.counters["render_ms"] = renderMs / n;
    state.counters["bare_sdl_ms"] = bareMs / n;
    state.counters["render_over_bare"] = bareMs > 0 ? renderMs / bareMs : 0;
    state.counters["worst_render_ms"] = worst;
    state.counters["pictures"] = static_cast<double>(pictures) / n;
    bench::noteMachine(state);
  }
};

// Every frame of the hint's attempt after the stroke; with `results`, instead two seconds of the
// results screen once the panel has come in (a dimming layer over the whole screen, the panel).
void renderLevel(benchmark::State& state, bool results) {
  bench::GameSession& s = bench::gameSession();
  if (!s.ready) {
    state.SkipWithError("the game did not reach its home screen");
    return;
  }
  std::unique_ptr<engine::Renderer> renderer = engine::makeHeadlessRenderer(540, 960);
  if (!renderer) {
    state.SkipWithError("no headless renderer");
    return;
  }
  engine::PictureRecord record;
  renderer->recordPictures(&record);
  for (auto _ : state) {
    FrameTimes times;
    AttemptResult r = s.attempt->play(kBusiest, StrokeKind::Hint, {0, 0}, [&](double) {
      if (!results) times.add(*renderer, record, s.engine);
    });
    if (r.outcome != "won") {
      state.SkipWithError(("the hint did not win level " + std::string(kBusiest)).c_str());
      return;
    }
    if (results) {
      s.runner->advanceFrames(120);
      for (int i = 0; i < 120; ++i) {
        s.runner->advanceFrames(1);
        times.add(*renderer, record, s.engine);
      }
    }
    times.report(state);
  }
}

void BM_RenderBusiestLevel(benchmark::State& state) { renderLevel(state, false); }
void BM_RenderResultsScreen(benchmark::State& state) { renderLevel(state, true); }
BENCHMARK(BM_RenderBusiestLevel)->Iterations(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", bench::minimumOf);
BENCHMARK(BM_RenderResultsScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", bench::minimumOf);

}  // namespace
}  // namespace app
