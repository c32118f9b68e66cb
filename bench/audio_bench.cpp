// The audio system's share of a frame: following every playing source (the effect pool of a busy
// level holds a few dozen), and starting a new effect on a source, as a button tap does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace {

// `count` sources on their own nodes, all looping a clip. The device stays closed: what is
// measured is the main thread's bookkeeping (the mixing itself runs on SDL's audio thread).
struct Speakers {
  explicit Speakers(int count) {
    engine.audio().setDeviceAllowed(false);
    auto clip = std::make_shared<engine::AudioClip>("bench/loop", 2.0);
    for (int i = 0; i < count; ++i) {
      auto* source = engine.createNode("speaker")->addComponent<engine::AudioSource>();
      source->setClip(clip);
      source->setLoop(true);
      source->play();
      sources.push_back(source);
    }
  }
  engine::Engine engine;
  std::vector<engine::AudioSource*> sources;
};

void BM_AudioUpdate(benchmark::State& state) {
  Speakers speakers(static_cast<int>(state.range(0)));
  double time = 0;
  for (auto _ : state) {
    time += 1.0 / 60;
    speakers.engine.audio().update(time);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioUpdate)->Arg(8)->Arg(64);

void BM_AudioPlayAndQuery(benchmark::State& state) {
  Speakers speakers(1);
  engine::AudioSource& source = *speakers.sources.front();
  for (auto _ : state) {
    source.play();
    benchmark::DoNotOptimize(source.isPlaying());
  }
}
BENCHMARK(BM_AudioPlayAndQuery);

}  // namespace
