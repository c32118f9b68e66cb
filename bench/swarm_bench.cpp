// Swarms on a real level: level 1015 entered from the home screen, its hint's dome drawn through
// the runner's touches, then 20, 100 or 300 bees of one kind (bouncing or chasing), placed in rows
// over the field when the stroke ends and hunting the dog, pressing on the dome. Counters: the
// attempt's cost in ms per simulated second over a two-second window of the pressing swarm, the
// worst frame of the attempt, and the same window replayed on bare Box2D: the world captured as
// it stood at the window's first step (every body and fixture, with the same layer filtering),
// then stepped with the velocities, forces, bullet flags and moves the game gave each body at
// each step (bodies that appeared or went, too). The ratio is the game's cost over the replay's.
// Times are the thread's CPU time.
//   ./build/buzzpaw_bench --benchmark_filter=Swarm
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "actors/Bee.h"
#include "actors/node_miFengWo.h"
#include "actors/node_miFeng.h"
#include "actors/node_mao.h"
#include "app/front_end.h"
#include "app/level_attempt.h"
#include "app/runner.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/core/node.h"
#include "engine/physics/body_records.h"
#include "engine/physics/physics_world.h"
#include "foundation/player_data.h"
#include "foundation/scene_names.h"
#include "level/level.h"
#include "level/level_hint.h"
#include "machine.h"

namespace app {
namespace {

// This thread's CPU time: the machine's other load barely moves it, and both sides are timed alike.
struct Clock {
  using time_point = double;
  static double now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
  }
};
double msSince(double t) { return Clock::now() - t; }

constexpr const char* kLevel = "1015";
constexpr double kWindowStart = 1.5;  // seconds after the stroke: every bee is out and pressing
constexpr int kWindowSteps = 100;     // two simulated seconds
constexpr double kAttemptSeconds = 4.0;

// ---- the world as bare Box2D sees it --------------------------------------------------------

using ShapeCopy = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

struct FixtureCopy {
  ShapeCopy shape;
  float density, friction, restitution;
  bool sensor;
  int layer;
};

struct BodyCopy {
  b2BodyType type;
  b2Vec2 position;
  float angle;
  b2Vec2 velocity;
  float angularVelocity, linearDamping, angularDamping, gravityScale;
  bool fixedRotation, bullet, awake;
  b2MassData mass;
  std::vector<FixtureCopy> fixtures;
};

// What the game handed one body for one step, and whether it had moved it by hand.
struct StepInput {
  uintptr_t key;
  b2BodyType type;
  b2Vec2 position;
  float angle;
  b2Vec2 velocity;
  float angularVelocity, linearDamping;
  b2Vec2 force;
  bool bullet, moved;
};

struct StepRecord {
  std::vector<StepInput> inputs;
  std::vector<std::pair<uintptr_t, BodyCopy>> born;
};

BodyCopy copyOf(b2Body* body) {
  BodyCopy c{body->GetType(), body->GetPosition(), body->GetAngle(), body->GetLinearVelocity(),
             body->GetAngularVelocity(), body->GetLinearDamping(), body->GetAngularDamping(), body->GetGravityScale(),
             body->IsFixedRotation(), body->IsBullet(), body->IsAwake(), {}, {}};
  body->GetMassData(&c.mass);
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const auto* record = reinterpret_cast<const engine::ColliderRecord*>(f->GetUserData().pointer);
    const int layer = record && record->owner ? record->owner->layer : 0;
    FixtureCopy fc{b2CircleShape{}, f->GetDensity(), f->GetFriction(), f->GetRestitution(), f->IsSensor(), layer};
    switch (f->GetType()) {
      case b2Shape::e_circle: fc.shape = *static_cast<b2CircleShape*>(f->GetShape()); break;
      case b2Shape::e_polygon: fc.shape = *static_cast<b2PolygonShape*>(f->GetShape()); break;
      case b2Shape::e_edge: fc.shape = *static_cast<b2EdgeShape*>(f->GetShape()); break;
      default: continue;  // the engine makes no chains
    }
    c.fixtures.push_back(fc);
  }
  // Fixtures are listed newest first; keep the world's order.
  std::reverse(c.fixtures.begin(), c.fixtures.end());
  return c;
}

// The same layer matrix the game filters with, read from each fixture's layer.
class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const engine::CollisionLayers& layers) : layers_(layers) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return layers_.collide(static_cast<int>(a->GetUserData().pointer), static_cast<int>(b->GetUserData().pointer));
  }

 private:
  const engine::CollisionLayers& layers_;
};

b2Body* make(b2World& world, const BodyCopy& c) {
  b2BodyDef def;
  def.type = c.type;
  def.position = c.position;
  def.angle = c.angle;
  def.linearVelocity = c.velocity;
  def.angularVelocity = c.angularVelocity;
  def.linearDamping = c.linearDamping;
  def.angularDamping = c.angularDamping;
  def.gravityScale = c.gravityScale;
  def.fixedRotation = c.fixedRotation;
  def.bullet = c.bullet;
  def.awake = c.awake;
  b2Body* body = world.CreateBody(&def);
  for (const FixtureCopy& f : c.fixtures) {
    b2FixtureDef fd;
    fd.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, f.shape);
    fd.density = f.density;
    fd.friction = f.friction;
    fd.restitution = f.restitution;
    fd.isSensor = f.sensor;
    fd.userData.pointer = static_cast<uintptr_t>(f.layer);
    body->CreateFixture(&fd);
  }
  if (c.type == b2_dynamicBody) body->SetMassData(&c.mass);
  return body;
}

// Records the window's steps from the game's world.
struct Recorder {
  bool recording = false;
  int stepsLeft = 0;
  std::map<uintptr_t, BodyCopy> start;   // the world at the window's first step
  std::vector<StepRecord> steps;
  std::map<uintptr_t, std::pair<b2Vec2, float>> after;  // poses the last step left
  std::map<uintptr_t, bool> seen;
  double ms = 0;  // the recording's own cost, taken out of the game's

  void observe(b2World& world, bool before) {
    if (!recording) return;
    const double t0 = Clock::now();
    observeStep(world, before);
    ms += msSince(t0);
  }

  void observeStep(b2World& world, bool before) {
    if (!before) {
      after.clear();
      for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        after[b->GetUserData().pointer] = {b->GetPosition(), b->GetAngle()};
      if (--stepsLeft == 0) recording = false;
      return;
    }
    const bool first = steps.empty();
    StepRecord step;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      const uintptr_t key = b->GetUserData().pointer;
      if (first) start[key] = copyOf(b);
      else if (!seen.count(key)) step.born.emplace_back(key, copyOf(b));
      seen[key] = true;
      const auto* record = reinterpret_cast<const engine::BodyRecord*>(key);
      auto was = after.find(key);
      const bool moved = !first && was != after.end() &&
                         (was->second.first.x != b->GetPosition().x || was->second.first.y != b->GetPosition().y ||
                          was->second.second != b->GetAngle());
      step.inputs.push_back({key, b->GetType(), b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(),
                             b->GetAngularVelocity(), b->GetLinearDamping(),
                             {record->appliedForce.x, record->appliedForce.y}, b->IsBullet(), moved});
    }
    steps.push_back(std::move(step));
  }
};

// Steps the captured world on bare Box2D with the recorded inputs; wall milliseconds.
double replay(const Recorder& r, const engine::CollisionLayers& layers, size_t& bodies) {
  b2World world(b2Vec2(0.0f, -9.81f));
  LayerFilter filter(layers);
  world.SetContactFilter(&filter);
  std::map<uintptr_t, b2Body*> live;
  for (const auto& [key, copy] : r.start) live[key] = make(world, copy);
  bodies = live.size();
  Clock::time_point t0 = Clock::now();
  for (const StepRecord& step : r.steps) {
    for (const auto& [key, copy] : step.born) live[key] = make(world, copy);
    // Bodies the game removed before this step go from the replay too.
    std::map<uintptr_t, bool> present;
    for (const StepInput& in : step.inputs) present[in.key] = true;
    for (auto it = live.begin(); it != live.end();) {
      if (present.count(it->first)) {
        ++it;
        continue;
      }
      world.DestroyBody(it->second);
      it = live.erase(it);
    }
    for (const StepInput& in : step.inputs) {
      b2Body* b = live[in.key];
      if (b->GetType() != in.type) b->SetType(in.type);
      if (in.moved) b->SetTransform(in.position, in.angle);
      if (b->IsBullet() != in.bullet) b->SetBullet(in.bullet);
      if (b->GetLinearDamping() != in.linearDamping) b->SetLinearDamping(in.linearDamping);
      b->SetLinearVelocity(in.velocity);
      b->SetAngularVelocity(in.angularVelocity);
      if (in.force.x != 0 || in.force.y != 0) b->ApplyForceToCenter(in.force, true);
    }
    world.Step(static_cast<float>(engine::Time::kFixedStep), 8, 3);
  }
  return msSince(t0);
}

// ---- the game ----------------------------------------------------------------------------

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
    options.dataDir = (std::filesystem::temp_directory_path() / ("buzzpaw-swarm-" + std::to_string(getpid()))).string();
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

enum class Kind { Bouncing, Chasing };

void swarm(benchmark::State& state, Kind kind) {
  Session& s = session();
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

    Recorder recorder;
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
      Clock::time_point f0 = Clock::now();
      s.engine.frame(s.runner->frameLength());
      const double ms = msSince(f0) - (recorder.ms - recorded);
      worst = std::max(worst, ms);
      if (inWindow) windowMs += ms + (recorder.ms - recorded);
    }
    s.engine.physics().setStepObserver({});
    size_t bodies = 0;
    const double rawMs = replay(recorder, s.engine.physics().layers(), bodies);
    const double simulated = kWindowSteps * engine::Time::kFixedStep;
    windowMs -= recorder.ms;
    state.counters["game_ms_per_sim_s"] = windowMs / simulated;
    state.counters["raw_box2d_ms_per_sim_s"] = rawMs / simulated;
    state.counters["game_over_raw"] = rawMs > 0 ? windowMs / rawMs : 0;
    state.counters["worst_frame_ms"] = worst;
    state.counters["bodies"] = static_cast<double>(bodies);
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
