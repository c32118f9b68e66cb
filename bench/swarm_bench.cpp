// Swarms on a real level: level 1015 entered from the home screen, its hint's dome drawn through
// the runner's touches, then 20, 100 or 300 bees of one kind (bouncing or chasing), placed in rows
// over the field when the stroke ends and hunting the dog, pressing on the dome. Counters: the
// attempt's cost in ms per simulated second over a two-second window of the pressing swarm, the
// worst frame of the attempt, and the same window replayed on bare Box2D: the world captured as
// it stood at the window's first step (every body and fixture, with the same layer filtering),
// then stepped with the velocities, forces, bullet flags and moves the game gave each body at
// each step (bodies that appeared or went, too). The ratio is the game's cost over the replay's.
// Times are the thread's CPU time. The label is the state hash of the world at the attempt's end
// (the runner's `hash`): a change to the engine that keeps play the same keeps it.
//   ./build/buzzpaw_bench --benchmark_filter=Swarm
//   valgrind --tool=callgrind --toggle-collect='*windowFrame*' --toggle-collect='*stepsOnBareBox2d*'
//     ./build/buzzpaw_bench --benchmark_filter=BM_SwarmChasing/20/  (the window and the replay's steps only)
//   python3 bench/swarm_instructions.py build/buzzpaw_bench      (all six cases, a table of counts)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Bee.h"
#include "actors/node_miFengWo.h"
#include "actors/node_miFeng.h"
#include "actors/node_mao.h"
#include "app/level_attempt.h"
#include "app/runner.h"
#include "app/state_hash.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/physics_world.h"
#include "foundation/player_data.h"
#include "foundation/scene_names.h"
#include "level/level.h"
#include "level/level_hint.h"
#include "box2d_replay.h"
#include "game_session.h"
#include "machine.h"

namespace app {
namespace {

constexpr const char* kLevel = "1015";
constexpr double kWindowStart = 1.5;  // seconds after the stroke: every bee is out and pressing
constexpr int kWindowSteps = 100;     // two simulated seconds
constexpr double kAttemptSeconds = 4.0;

enum class Kind { Bouncing, Chasing };

// The window's frames go through this one function, so that a profiler can collect them alone.
[[gnu::noinline]] void windowFrame(engine::Engine& engine, double dt) { engine.frame(dt); }

void swarm(benchmark::State& state, Kind kind) {
  bench::GameSession& s = bench::gameSession();
  const int count = static_cast<int>(state.range(0));
  if (!s.ready) {
    state.SkipWithError("the game did not reach its home screen");
    return;
  }
  for (auto _ : state) {
    s.runner->execute({"call", scene_names::kLevelHud, "node_guanQiaUI.zhuYe"});
    s.runner->advanceFrames(3);
    PlayerData::setNowGuanQiaID(1);
    s.runner->execute({"tap", "Canvas/node_ui/node_zhuYe/btn_kaiShiYouXi"});
    const std::string path = std::string(scene_names::kLevelContainer) + "/" + scene_names::levelNodeName(kLevel);
    if (!s.runner->execute({"until", "active", path, "2"}).value("ok", false)) {
      state.SkipWithError("level 1015 did not show");
      return;
    }
    s.runner->advanceFrames(2);
    engine::Node* root = s.engine.find(path);
    engine::Node* content = root->findChild("node_neiRong");
    engine::Node* dog = content->findChild("mao");
    auto* hive = content->findChild("miFengWo")->getComponent<node_miFengWo>();
    dog->getComponent<node_mao>()->dqsyxlNum = 1e9f;  // the swarm presses for the whole window
    // The bees are placed over the field rather than released: a hive lets out one bee at a time.
    hive->ziDanShuLiang = 0;
    // The hint's dome, drawn a point a frame.
    auto* hint = content->findChild("node_tiShi")->getComponent<level_hint>();
    const std::vector<engine::Vec2> points = hint->points;
    auto touch = [&](const char* action, engine::Vec2 p) {
      s.runner->execute({"touchw", action, std::to_string(p.x), std::to_string(p.y)});
      s.runner->advanceFrames(1);
    };
    touch("down", points.front());
    for (size_t i = 1; i < points.size(); ++i) touch("move", points[i]);
    touch("up", points.back());
    auto bee = s.engine.resources().loadTemplate(kind == Kind::Chasing ? "prefab/actors/chasing_bee" : "prefab/actors/bee");
    for (int i = 0; i < count; ++i) {
      engine::Node* b = bee->instantiate(s.engine, content, false);
      b->setLocalPosition(engine::Vec2{-450.0f + 900.0f * static_cast<float>(i % 20) / 19,
                                       100.0f + 40.0f * static_cast<float>(i / 20)});
      if (kind == Kind::Chasing) b->getComponent<node_miFeng>()->node_muBiao = dog;
      else b->getComponent<Bee>()->node_muBiao = dog;
      b->setActive(true);
    }

    bench::Recorder recorder;
    s.engine.physics().setStepObserver([&](b2World& w, bool before) { recorder.observe(w, before); });
    const double released = s.engine.time().time;
    double worst = 0, windowMs = 0;
    int64_t windowFirstStep = -1;
    while (s.engine.time().time - released < kAttemptSeconds) {
      const double t = s.engine.time().time - released;
      if (windowFirstStep < 0 && t >= kWindowStart) {
        recorder.recording = true;
        recorder.stepsLeft = kWindowSteps;
        windowFirstStep = s.engine.time().fixedStepCount;
      }
      const bool inWindow = recorder.recording;
      const double recorded = recorder.ms;
      const double f0 = bench::threadMs();
      if (inWindow) windowFrame(s.engine, s.runner->frameLength());
      else s.engine.frame(s.runner->frameLength());
      const double ms = (bench::threadMs() - f0) - (recorder.ms - recorded);
      worst = std::max(worst, ms);
      if (inWindow) windowMs += ms + (recorder.ms - recorded);
    }
    s.engine.physics().setStepObserver({});
    state.SetLabel("hash " + stateHash(s.engine)["bodyHash"].get<std::string>());
    size_t bodies = 0;
    const double rawMs = bench::replay(recorder, s.engine.physics().layers(), bodies);
    const double simulated = kWindowSteps * engine::Time::kFixedStep;
    windowMs -= recorder.ms;
    state.counters["game_ms_per_sim_s"] = windowMs / simulated;
    state.counters["raw_box2d_ms_per_sim_s"] = rawMs / simulated;
    state.counters["game_over_raw"] = rawMs > 0 ? windowMs / rawMs : 0;
    state.counters["worst_frame_ms"] = worst;
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["bullet_steps"] = static_cast<double>(recorder.bulletSteps);
    state.counters["bullet_bodies"] = static_cast<double>(recorder.bullets.size());
    bench::noteMachine(state);
  }
}

void BM_SwarmBouncing(benchmark::State& state) { swarm(state, Kind::Bouncing); }
void BM_SwarmChasing(benchmark::State& state) { swarm(state, Kind::Chasing); }
BENCHMARK(BM_SwarmBouncing)->Arg(20)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", bench::minimumOf);
BENCHMARK(BM_SwarmChasing)->Arg(20)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", bench::minimumOf);

}  // namespace
}  // namespace app
