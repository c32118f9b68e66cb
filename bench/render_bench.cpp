// Software-rendered frame cost: 100 sprites (a third of them turned), a 100-point thick line and
// three labels, at the half and the full reference screen, with and without picture smoothing.
// Every iteration draws the frame through the renderer, then the same pictures as a bare SDL frame
// (bare_blit.h) on the same canvas; counters, CPU time of this thread per frame: the two frames
// and their ratio, the cores this process may use and the load average.
//   SDL_VIDEODRIVER=dummy ./build/buzzpaw_bench --benchmark_filter=BM_RenderFrame --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/label.h"
#include "engine/render/line_renderer.h"
#include "engine/render/picture.h"
#include "engine/render/picture_record.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "bare_blit.h"
#include "machine.h"
#include "thread_time.h"

namespace engine {
namespace {

// A round, outlined, bee-coloured 120 × 120 picture with soft transparent corners.
std::shared_ptr<Picture> makeBeePicture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) {
      float d = std::hypot(x - 59.5f, y - 59.5f);
      Uint32 argb = d > 58 ? 0 : d > 52 ? 0xE63A3A3A : ((y / 20) % 2 ? 0xFF2B2B2B : 0xFFFFC83D);
      px[y * (s->pitch / 4) + x] = argb;
    }
  return std::make_shared<Picture>(s, "bench/bee");
}

void BM_RenderFrame(benchmark::State& state) {
  Engine engine;
  engine.setRenderer(makeHeadlessRenderer(int(state.range(0)), int(state.range(1))));
  engine.renderer()->setSmoothPictures(state.range(2) != 0);
  auto bee = makeBeePicture();
  Random random(7);
  for (int i = 0; i < 100; ++i) {
    Node* n = engine.createNode("bee");
    n->setLocalPosition(Vec2{random.range(-5.f, 5.f), random.range(-9.f, 9.f)});
    if (i % 3 == 0) n->setLocalRotation(random.range(0.f, 360.f));
    float size = random.range(0.46f, 1.4f);
    auto* sprite = n->addComponent<Sprite>();
    sprite->picture = PictureRef{"bench/bee", bee};
    sprite->size = {size, size};
  }
  auto* line = engine.createNode("stroke")->addComponent<LineRenderer>();
  for (int i = 0; i < 100; ++i) line->addPoint({-4.5f + 0.09f * i, 2 * std::sin(i * 0.12f)});
  line->width = 0.2f;
  line->startColor = {0.17f, 0.17f, 0.17f, 1};
  line->endColor = {0.3f, 0.3f, 0.3f, 1};
  const char* texts[] = {"Level 12", "访客ID：", "是否升级到 1.0.3 ?"};
  for (int i = 0; i < 3; ++i) {
    Node* n = engine.createNode("label");
    n->setLocalPosition(Vec2{0, 8.f - 1.2f * i});
    auto* label = n->addComponent<Label>();
    label->setText(texts[i]);
    label->fontSize = 0.6f;
    label->outlineWidth = i == 0 ? 0.04f : 0;
  }
  Renderer& renderer = *engine.renderer();
  PictureRecord record;
  renderer.recordPictures(&record);
  renderer.render(engine);  // textures and text made once, as in play
  double renderMs = 0, bareMs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const double t0 = bench::threadMs();
    renderer.render(engine);
    const double t1 = bench::threadMs();
    bench::drawBare(renderer.sdl(), record);
    renderMs += t1 - t0;
    bareMs += bench::threadMs() - t1;
    ++frames;
  }
  state.counters["render_ms"] = renderMs / double(frames);
  state.counters["bare_sdl_ms"] = bareMs / double(frames);
  state.counters["render_over_bare"] = bareMs > 0 ? renderMs / bareMs : 0;
  bench::noteMachine(state);
  state.SetLabel(state.range(2) ? "smooth" : "nearest");
}

BENCHMARK(BM_RenderFrame)
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", bench::minimumOf);

}  // namespace
}  // namespace engine
