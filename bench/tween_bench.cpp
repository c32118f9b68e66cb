// The cost of tweens in a whole frame: a 2,000-node scene with 200 endless tweens running (the
// breathing buttons, pulses and spinners of a busy screen), against the same scene without them,
// and the tween phase alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace {

// 20 roots of 99 children each.
std::vector<engine::Node*> makeScene(engine::Engine& e) {
  std::vector<engine::Node*> nodes;
  for (int r = 0; r < 20; ++r) {
    engine::Node* root = e.createNode("root" + std::to_string(r));
    nodes.push_back(root);
    for (int c = 0; c < 99; ++c) {
      engine::Node* n = e.createNode("n" + std::to_string(c), root);
      n->setLocalPosition(engine::Vec3{c * 0.1f, r * 0.1f, 0});
      nodes.push_back(n);
    }
  }
  return nodes;
}

// 150 tweens on their own and 25 sequences of two: 200 tweens, every one endless.
void startTweens(engine::TweenManager& tweens, const std::vector<engine::Node*>& nodes) {
  using engine::LoopType;
  for (int i = 0; i < 150; ++i) {
    engine::Node* n = nodes[static_cast<size_t>(i) * 10];
    switch (i % 3) {
      case 0: tweens.scaleTo(n, 0.92f, 1.2).setLoops(-1, LoopType::Yoyo); break;
      case 1: tweens.moveLocal(n, {1, 1, 0}, 0.8).setRelative().setLoops(-1, LoopType::Yoyo); break;
      default: tweens.rotateTo(n, 360, 2).setEase(engine::Ease::Linear).setLoops(-1); break;
    }
  }
  for (int i = 0; i < 25; ++i) {
    engine::Node* n = nodes[static_cast<size_t>(i) * 10 + 5];
    tweens.sequence(n)
        .appendInterval(0.2)
        .append(tweens.scaleTo(n, {1.1f, 1.1f}, 0.4))
        .append(tweens.scaleTo(n, {1, 1}, 0.4))
        .setLoops(-1);
  }
}

void BM_TweenFrameOf2000NodesWith200Tweens(benchmark::State& state) {
  engine::Engine engine;
  startTweens(engine.tweens(), makeScene(engine));
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_TweenFrameOf2000NodesWith200Tweens)->Unit(benchmark::kMicrosecond);

void BM_TweenFrameOf2000NodesWithoutTweens(benchmark::State& state) {
  engine::Engine engine;
  makeScene(engine);
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_TweenFrameOf2000NodesWithoutTweens)->Unit(benchmark::kMicrosecond);

void BM_TweenAdvanceOf200Tweens(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenManager tweens;
  startTweens(tweens, makeScene(engine));
  for (auto _ : state) tweens.advance(1.0 / 60);
}
BENCHMARK(BM_TweenAdvanceOf200Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
