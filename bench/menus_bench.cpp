// The scratch cover's costs on a 512 × 512 picture shown on the software renderer (its texture
// already made, so each stamp pays the upload of the rectangle it changed): one stamp of brush 50,
// one drag event of the most stamps a drag makes, and the share measurement.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/render/raw_image.h"
#include "engine/render/renderer.h"
#include "ui/widgets/EraseMask.h"

namespace {

struct ScratchBench {
  ScratchBench() {
    engine.setRenderer(engine::makeHeadlessRenderer(1080, 1920));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < 512 * (s->pitch / 4); ++i) px[i] = 0xFFA9B0BA;
    auto cover = std::make_shared<engine::Picture>(s, "bench/cover");
    engine::Node* canvas = engine.createNode("Canvas");
    canvas->setLocalScale({0.01f, 0.01f});
    engine::Node* card = engine.createNode("card", canvas, false);
    card->rect().size = {512, 512};
    image = card->addComponent<engine::RawImage>();
    image->texture = engine::PictureRef{"bench/cover", cover};
    mask = card->addComponent<EraseMask>();
    card->setActive(true);
    engine.frame(1.0 / 60);  // drawn once: the texture exists, so stamps update it
    fresh.assign(image->pixels(), image->pixels() + 512 * image->rowPixels());
  }
  // The cover opaque again (outside the timing), so every stamp clears a full disc.
  void refill() {
    std::memcpy(image->pixels(), fresh.data(), fresh.size() * sizeof(uint32_t));
    image->pixelsChanged(0, 0, 512, 512);
  }

  engine::Engine engine;
  engine::RawImage* image = nullptr;
  EraseMask* mask = nullptr;
  std::vector<uint32_t> fresh;
};

void BM_ScratchStamp(benchmark::State& state) {
  ScratchBench bench;
  // 16 stamps that do not overlap: screen (540, 960) is the card's centre.
  std::vector<engine::Vec3> spots;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) spots.push_back({540.f - 192 + col * 128, 960.f - 192 + row * 128, 0});
  size_t next = 0;
  for (auto _ : state) {
    if (next == spots.size()) {
      state.PauseTiming();
      bench.refill();
      next = 0;
      state.ResumeTiming();
    }
    bench.mask->CheckPoint(spots[next++]);
  }
}
BENCHMARK(BM_ScratchStamp);

void BM_ScratchDragEvent(benchmark::State& state) {
  ScratchBench bench;
  // Steps of 130 pixels across the card: ten curve segments, twelve stamps per event.
  const float xs[] = {300, 430, 560, 690, 820, 690, 560, 430};
  size_t next = 0;
  bench.mask->OPD({300, 960});
  bench.mask->OD({300, 960});
  for (auto _ : state) {
    if (next % 8 == 0) {
      state.PauseTiming();
      bench.refill();
      state.ResumeTiming();
    }
    ++next;
    bench.mask->OD({xs[next % 8], 960.f + float(next % 3) * 40});
  }
}
BENCHMARK(BM_ScratchDragEvent);

void BM_ScratchMeasure(benchmark::State& state) {
  ScratchBench bench;
  bench.mask->rate = 101;  // never finishes, so every call measures
  bench.mask->OPD({540, 960});
  for (auto _ : state) {
    bench.mask->getTransparentPercent();
    benchmark::DoNotOptimize(bench.mask->fate);
  }
}
BENCHMARK(BM_ScratchMeasure);

}  // namespace
