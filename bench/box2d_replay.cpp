// Recording a game world's steps and replaying them on bare Box2D.
#include "box2d_replay.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/body_records.h"
#include "engine/physics/collision_layers.h"
#include "thread_time.h"

namespace bench {
namespace {

// Captures a running Box2D world as plain copies and steps a rebuilt one with the same inputs. The
// observer is called before and after each step: the call before copies new bodies and notes what
// every body was given, the call after keeps the poses the step left, so that the next call before
// can tell which bodies were moved by hand. Bodies are known by their user data pointer while
// recording. `replay` turns these keys into slot numbers, prepares one plan per step, builds the
// starting world and times only the loop over the plans.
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
      // Goes on with the next fixture, so a shape of another kind is left out of the copy rather
      // than pushed as the placeholder circle.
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
  // In the replay's world a fixture's user data holds the layer number itself, put there by
  // `make`, not a pointer to a record as in the game's world.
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
    // Points into the copy; CreateFixture clones the shape, so nothing refers to the copy
    // afterwards.
    fd.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, f.shape);
    fd.density = f.density;
    fd.friction = f.friction;
    fd.restitution = f.restitution;
    fd.isSensor = f.sensor;
    fd.userData.pointer = static_cast<uintptr_t>(f.layer);
    body->CreateFixture(&fd);
  }
  // Creating fixtures recomputes the mass from their densities, so the recorded mass has to be set
  // after the last of them.
  if (c.type == b2_dynamicBody) body->SetMassData(&c.mass);
  return body;
}

// What one recorded step asks of the replay, in the replay's own slots.
struct Plan {
  std::vector<std::pair<size_t, const BodyCopy*>> born;
  std::vector<size_t> gone;
  std::vector<std::pair<size_t, const StepInput*>> inputs;
};

// The timed part alone, so that an instruction count can take it and nothing of the bookkeeping
// around it (callgrind's --toggle-collect='*stepsOnBareBox2d*').
[[gnu::noinline]] void stepsOnBareBox2d(b2World& world, const std::vector<Plan>& plans, std::vector<b2Body*>& live) {
  for (const Plan& plan : plans) {
    // Births come before the inputs, because a body's first inputs belong to the same step and
    // need its slot filled.
    for (const auto& [s, copy] : plan.born) live[s] = make(world, *copy);
    for (size_t s : plan.gone) {
      world.DestroyBody(live[s]);
      live[s] = nullptr;
    }
    for (const auto& [s, in] : plan.inputs) {
      b2Body* b = live[s];
      if (b->GetType() != in->type) b->SetType(in->type);
      // A body the game did not move keeps the pose the replay's own steps gave it; the recorded
      // pose is not forced on it.
      if (in->moved) b->SetTransform(in->position, in->angle);
      if (b->IsBullet() != in->bullet) b->SetBullet(in->bullet);
      if (b->GetLinearDamping() != in->linearDamping) b->SetLinearDamping(in->linearDamping);
      b->SetLinearVelocity(in->velocity);
      b->SetAngularVelocity(in->angularVelocity);
      // The call wakes the body, so a zero force is skipped or it would keep sleeping bodies
      // awake.
      if (in->force.x != 0 || in->force.y != 0) b->ApplyForceToCenter(in->force, true);
    }
    world.Step(static_cast<float>(engine::Time::kFixedStep), 8, 3);
  }
}

}  // namespace

void Recorder::observe(b2World& world, bool before) {
  if (!recording) return;
  const double t0 = threadMs();
  observeStep(world, before);
  // Adds up the time spent recording, so that a caller can subtract it from the game's.
  ms += threadMs() - t0;
}

void Recorder::observeStep(b2World& world, bool before) {
  if (!before) {
    // Rebuilt after each step, so bodies that are gone leave no old pose behind.
    after.clear();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
      after[b->GetUserData().pointer] = {b->GetPosition(), b->GetAngle()};
    // Counts finished steps: with `stepsLeft` at 1, one step is recorded and its call after turns
    // recording off.
    if (--stepsLeft == 0) recording = false;
    return;
  }
  const bool first = steps.empty();
  StepRecord step;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    const uintptr_t key = b->GetUserData().pointer;
    if (first) start.emplace_back(key, copyOf(b));
    else if (!seen.count(key)) step.born.emplace_back(key, copyOf(b));
    seen[key] = true;
    const auto* record = reinterpret_cast<const engine::BodyRecord*>(key);
    auto was = after.find(key);
    // The comparison is exact: between two steps the pose changes only if something set it. A body
    // with no pose from the last step counts as not moved, since its copy already holds the place
    // it was made at.
    const bool moved = !first && was != after.end() &&
                       (was->second.first.x != b->GetPosition().x || was->second.first.y != b->GetPosition().y ||
                        was->second.second != b->GetAngle());
    if (b->IsBullet()) {
      ++bulletSteps;
      bullets[key] = true;
    }
    step.inputs.push_back({key, b->GetType(), b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(),
                           b->GetAngularVelocity(), b->GetLinearDamping(),
                           {record->appliedForce.x, record->appliedForce.y}, b->IsBullet(), moved});
  }
  // Box2D lists the newest body first, so both lists are turned round to keep the order of
  // creation.
  if (first) std::reverse(start.begin(), start.end());
  std::reverse(step.born.begin(), step.born.end());
  steps.push_back(std::move(step));
}

double replay(const Recorder& r, const engine::CollisionLayers& layers, size_t& bodies) {
  // The bookkeeping (which recorded body is which Box2D body, which went before a step) is worked
  // out before the clock starts, so the clock sees Box2D and the calls the game made on it: map
  // look-ups per body and step inside the timing flattered the game's ratio.
  std::map<uintptr_t, size_t> slotOf;
  // Gives a key its slot, or the next free number on first sight: with two keys known, a third
  // gets 2, and later look-ups return 2 again.
  auto slot = [&slotOf](uintptr_t key) { return slotOf.emplace(key, slotOf.size()).first->second; };
  std::vector<std::pair<size_t, const BodyCopy*>> first;
  // The plans point into the recorder's own copies, so it must stay unchanged until the steps have
  // run.
  for (const auto& [key, copy] : r.start) first.emplace_back(slot(key), &copy);
  std::vector<bool> alive(slotOf.size(), true);
  std::vector<Plan> plans;
  for (const StepRecord& step : r.steps) {
    Plan plan;
    for (const auto& [key, copy] : step.born) plan.born.emplace_back(slot(key), &copy);
    alive.resize(slotOf.size(), false);
    for (const auto& born : plan.born) alive[born.first] = true;
    std::vector<bool> present(slotOf.size(), false);
    for (const StepInput& in : step.inputs) {
      const size_t s = slot(in.key);
      present.resize(slotOf.size(), false);
      present[s] = true;
      plan.inputs.emplace_back(s, &in);
    }
    alive.resize(slotOf.size(), false);
    // Bodies the game removed before this step go from the replay too.
    for (size_t s = 0; s < alive.size(); ++s)
      if (alive[s] && !present[s]) {
        // Each step's inputs list every body in the world at that time, so one that was alive and
        // is not listed has been removed.
        plan.gone.push_back(s);
        alive[s] = false;
      }
    plans.push_back(std::move(plan));
  }

  b2World world(b2Vec2(0.0f, -9.81f));
  LayerFilter filter(layers);
  world.SetContactFilter(&filter);
  // Sized after all plans are made, so bodies born in later steps have their slots too.
  std::vector<b2Body*> live(slotOf.size(), nullptr);
  for (const auto& [s, copy] : first) live[s] = make(world, *copy);
  bodies = first.size();
  const double t0 = threadMs();
  stepsOnBareBox2d(world, plans, live);
  return threadMs() - t0;
}

}  // namespace bench
