// A level-sized world stepped through the engine's physics world and as the same world built
// straight on Box2D, timed side by side in one run; "ratio" is engine time over raw time.
//   ./build/buzzpaw_bench --benchmark_filter=Physics
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shapes.h"

namespace engine {
namespace {

// Both worlds advance by this same step of simulated time, so 50 steps make one second. A
// different step on one side would make the timings incomparable.
constexpr float kStep = 0.02f;
constexpr int kBees = 10;

// The level: walls and platforms, a finished stroke of 30 points, a dog with its trigger ring,
// crates, and bees pulled toward the dog with their speed capped, as they are in play.
std::vector<Vec2> strokePoints() {
  std::vector<Vec2> points;
  // x runs from -1.5 to 1.4 in steps of 0.1, while y waves between about 0.2 and 0.8.
  for (int i = 0; i < 30; ++i) points.push_back({-1.5f + 0.1f * i, 0.5f + 0.3f * std::sin(0.3f * i)});
  return points;
}
struct Box { Vec2 at, size; };
const Box kStatics[] = {{{0, -9}, {10.8f, 0.5f}}, {{-5.4f, 0}, {0.3f, 19}}, {{5.4f, 0}, {0.3f, 19}},
                        {{-2.5f, -4}, {2.5f, 0.3f}}, {{2.5f, -2}, {2.5f, 0.3f}}, {{0, 3}, {1.5f, 0.3f}},
                        {{-3, 5}, {1.5f, 0.3f}}};
const Vec2 kCrates[] = {{-2.5f, -3}, {2.5f, -1}, {0, 4}};
const Vec2 kDog{0, -8};
Vec2 beeStart(int i) { return {-4.0f + 0.8f * i, 7.0f + 0.3f * (i % 3)}; }

// The game's chase: a pull of 6.4 × distance, then the speed cut back to 3.
Vec2 chase(Vec2 position, Vec2 velocity, Vec2& force) {
  // The force is written whatever the speed, and the caller has to apply it along with the
  // returned velocity.
  force = (kDog - position) * 6.4f;
  float speed = velocity.length();
  // Scaling keeps the direction: (0, -6) has speed 6 and comes back as (0, -3). A bee at rest
  // skips the division.
  return speed > 3 ? velocity * (3 / speed) : velocity;
}

// Builds the level from nodes and components. Positions, sizes, radii and gravity scales must stay
// matched with RawLevel, or the ratio would compare two different worlds.
struct EngineLevel {
  Engine engine;
  std::vector<RigidBody*> bees;
  EngineLevel() {
    for (const Box& box : kStatics) {
      Node* n = engine.createNode("wall");
      n->setLocalPosition(box.at);
      n->addComponent<BoxCollider>()->setSize(box.size);
    }
    Node* stroke = engine.createNode("Line");
    stroke->setLayer("Lines");
    stroke->addComponent<RigidBody>();
    auto* edge = stroke->addComponent<EdgeCollider>();
    edge->setPoints(strokePoints());
    edge->setEdgeRadius(0.05f);
    // Each point also gets a circle of the edge's own radius, on the same body.
    for (Vec2 p : strokePoints()) {
      auto* dot = stroke->addComponent<CircleCollider>();
      dot->setOffset(p);
      dot->setRadius(0.05f);
    }
    Node* dog = engine.createNode("node_mao");
    dog->setLocalPosition(kDog);
    dog->addComponent<CircleCollider>()->setRadius(0.5f);
    auto* ring = dog->addComponent<CircleCollider>();
    ring->setRadius(0.6f);
    ring->setTrigger(true);
    for (Vec2 at : kCrates) {
      Node* n = engine.createNode("crate");
      n->setLocalPosition(at);
      n->addComponent<RigidBody>();
      n->addComponent<BoxCollider>()->setSize({0.6f, 0.6f});
    }
    for (int i = 0; i < kBees; ++i) {
      Node* n = engine.createNode("bee");
      n->setLayer("node_miFeng");
      n->setLocalPosition(beeStart(i));
      auto* rb = n->addComponent<RigidBody>();
      rb->setGravityScale(0.2f);
      n->addComponent<CircleCollider>()->setRadius(0.2f);
      bees.push_back(rb);
    }
  }
  void step() {
    for (RigidBody* bee : bees) {
      Vec2 force;
      // chase() fills force here, so this line has to come before addForce().
      bee->setVelocity(chase(bee->node().worldPosition().xy(), bee->velocity(), force));
      bee->addForce(force);
    }
    engine.physics().step(engine, kStep);
  }
};

struct RawLevel {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> bees;
  b2Body* body(b2BodyType type, Vec2 at, float gravityScale = 1) {
    b2BodyDef def;
    def.type = type;
    def.position = {at.x, at.y};
    def.gravityScale = gravityScale;
    // Set explicitly because Box2D's own default is no angular damping.
    def.angularDamping = 0.05f;
    return world.CreateBody(&def);
  }
  static void fixtures(b2Body* b, const ShapeList& list, bool sensor = false) {
    for (const Shape& shape : list.shapes) {
      b2FixtureDef def;
      // CreateFixture() clones the shape, so the caller's ShapeList may go out of scope
      // afterwards.
      def.shape = &shapeOf(shape);
      // The density gives the body a mass from its shapes, which unitMass() then divides by.
      def.density = 1;
      def.friction = 0.4f;
      def.isSensor = sensor;
      b->CreateFixture(&def);
    }
  }
  // Rescales a body to mass 1 while keeping its shape's mass distribution. Box2D gives the inertia
  // about the body's origin, so the centre's share is taken off, the rest divided by the mass, and
  // the share for mass 1 added back. With a centred mass of 0.36 and inertia 0.0216 the result is
  // 0.06. Call it after the last fixture, since adding one with density recomputes the mass.
  static void unitMass(b2Body* b) {
    b2MassData data;
    b->GetMassData(&data);
    float offset = b2Dot(data.center, data.center);
    data.I = (data.I - data.mass * offset) / data.mass + offset;
    data.mass = 1;
    b->SetMassData(&data);
  }
  RawLevel() {
    for (const Box& box : kStatics) {
      ShapeList list;
      addBox(list, {0, 0}, box.size);
      fixtures(body(b2_staticBody, box.at), list);
    }
    ShapeList edge, dots;
    addPolyline(edge, strokePoints(), 0.05f);
    for (Vec2 p : strokePoints()) addCircle(dots, p, 0.05f);
    b2Body* line = body(b2_dynamicBody, {0, 0});
    fixtures(line, edge);
    fixtures(line, dots);
    unitMass(line);
    b2Body* dog = body(b2_staticBody, kDog);
    ShapeList solid, ring;
    addCircle(solid, {0, 0}, 0.5f);
    addCircle(ring, {0, 0}, 0.6f);
    fixtures(dog, solid);
    // A sensor makes contacts but pushes nothing: a bee of radius 0.2 overlaps the ring from 0.8
    // away and hits the solid circle at 0.7.
    fixtures(dog, ring, true);
    for (Vec2 at : kCrates) {
      ShapeList list;
      addBox(list, {0, 0}, {0.6f, 0.6f});
      b2Body* crate = body(b2_dynamicBody, at);
      fixtures(crate, list);
      unitMass(crate);
    }
    for (int i = 0; i < kBees; ++i) {
      ShapeList list;
      addCircle(list, {0, 0}, 0.2f);
      b2Body* bee = body(b2_dynamicBody, beeStart(i), 0.2f);
      fixtures(bee, list);
      unitMass(bee);
      bees.push_back(bee);
    }
  }
  void step() {
    for (b2Body* bee : bees) {
      Vec2 force;
      b2Vec2 p = bee->GetPosition(), v = bee->GetLinearVelocity();
      Vec2 capped = chase({p.x, p.y}, {v.x, v.y}, force);
      bee->SetLinearVelocity({capped.x, capped.y});
      // The true wakes the bee, since Box2D ignores a force on a sleeping body. Forces are cleared
      // after each step, so the pull is applied anew every time.
      bee->ApplyForceToCenter({force.x, force.y}, true);
    }
    // 8 velocity and 3 position iterations.
    world.Step(kStep, 8, 3);
  }
};

int fixtureCount(b2World& world) {
  int n = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

void BM_PhysicsEngineVsRawBox2d(benchmark::State& state) {
  EngineLevel level;
  RawLevel raw;
  // Let the bees reach the dog and the stroke settle, so contacts are what play has.
  for (int i = 0; i < 150; ++i) {
    // 150 steps of 0.02 are three simulated seconds, run in both worlds and left untimed.
    level.step();
    raw.step();
  }
  using Clock = std::chrono::steady_clock;
  double engineSeconds = 0, rawSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    level.step();
    // This reading ends the engine's span and starts the raw one, so both steps are timed back to
    // back in every iteration.
    auto t1 = Clock::now();
    raw.step();
    auto t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    // Only the engine's step counts as the iteration's time; the raw step shows up in the counters
    // alone.
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  double n = static_cast<double>(state.iterations());
  b2World& world = level.engine.physics().box2d();
  // Seconds over all iterations become microseconds per step: 0.5 s over 1000 steps is 500.
  state.counters["engine_us"] = engineSeconds / n * 1e6;
  state.counters["raw_us"] = rawSeconds / n * 1e6;
  state.counters["ratio"] = engineSeconds / rawSeconds;
  state.counters["bodies"] = world.GetBodyCount();
  state.counters["fixtures"] = fixtureCount(world);
  state.counters["contacts"] = world.GetContactCount();
  // Shown beside the engine's contacts so a reader can see whether the two worlds carry a similar
  // load.
  state.counters["raw_contacts"] = raw.world.GetContactCount();
}
// The two seconds are counted in manual time, so the raw steps make the real run longer.
BENCHMARK(BM_PhysicsEngineVsRawBox2d)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace engine
