// The physics world: taking up components, stepping, point and segment queries.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/physics/body_sync.h"
#include "engine/physics/contact_events.h"

namespace engine {
namespace {

// Owns the Box2D world and keeps it in line with the RigidBody and Collider components on nodes.
// track only queues a component; the next sync moves the queue into one record per node, has
// BodySync update each record and discards the finished ones. step syncs, advances the world,
// writes the results back and then delivers contact events. Point and segment queries sync first
// as well, so they take account of components queued since the last step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The index fills the upper half and the generation the lower, so ids that share an index but
// differ in generation get different keys.
uint64_t keyOf(const Node& node) {
  ObjectId id = node.objectId();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, bool includeTriggers, bool firstOnly)
      : point_(point), includeTriggers_(includeTriggers), firstOnly_(firstOnly) {}
  // Box2D offers fixtures whose bounding boxes meet the query box, so TestPoint makes the exact
  // decision. Returning true continues the search and false ends it.
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->IsSensor() && !includeTriggers_) return true;
    if (!fixture->TestPoint(point_)) return true;
    auto* record = reinterpret_cast<const ColliderRecord*>(fixture->GetUserData().pointer);
    Collider* collider = record->collider.get();
    // A collider may own several fixtures; it is listed once however many of them contain the
    // point.
    if (collider && std::find(hits.begin(), hits.end(), collider) == hits.end()) hits.push_back(collider);
    return !(firstOnly_ && !hits.empty());
  }
  std::vector<Collider*> hits;

 private:
  b2Vec2 point_;
  bool includeTriggers_;
  bool firstOnly_;
};

// Every collider a segment enters. Box2D reports a shape only where the segment crosses into
// it, so one the segment starts inside is not reported.
class SegmentQuery : public b2RayCastCallback {
 public:
  explicit SegmentQuery(bool includeTriggers) : includeTriggers_(includeTriggers) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
    if (fixture->IsSensor() && !includeTriggers_) return -1;  // -1: go on as if not there
    auto* record = reinterpret_cast<const ColliderRecord*>(fixture->GetUserData().pointer);
    Collider* collider = record->collider.get();
    // Hits follow the order in which Box2D visits its tree, not the distance along the segment.
    if (collider && std::find(hits.begin(), hits.end(), collider) == hits.end()) hits.push_back(collider);
    return 1;  // keep the whole segment: every crossing, not just the nearest
  }
  std::vector<Collider*> hits;

 private:
  bool includeTriggers_;
};

}  // namespace

struct PhysicsWorld::Impl {
  CollisionLayers layers;
  bool layersReady = false;
  ContactEvents events{layers};
  b2World world{b2Vec2(0.0f, -9.81f)};  // after events: it must go first
  std::vector<std::unique_ptr<BodyRecord>> bodies;  // in creation order, so runs repeat exactly
  // Points at records owned by bodies. The unique_ptrs keep those addresses fixed while the vector
  // grows or shifts, but an entry must be erased before its record goes.
  std::unordered_map<uint64_t, BodyRecord*> byNode;
  std::vector<Ref<Collider>> pendingColliders;
  std::vector<Ref<RigidBody>> pendingBodies;
  std::set<std::string> warned;
  std::function<void(b2World&, bool)> observer;

  Impl() {
    world.SetContactListener(&events);
    world.SetContactFilter(&events);
  }

  void ensureLayers() {
    if (layersReady) return;
    layers.loadFile(contentRoot() + "/settings/physics.json");
    // Set whatever loadFile returned, so a missing or bad file is read and warned about once, not
    // on every sync.
    layersReady = true;
  }

  BodyRecord& recordFor(Node& node) {
    uint64_t key = keyOf(node);
    auto it = byNode.find(key);
    if (it != byNode.end()) return *it->second;
    auto record = std::make_unique<BodyRecord>();
    record->node = &node;
    record->nodeKey = key;
    BodyRecord& result = *record;
    bodies.push_back(std::move(record));
    byNode.emplace(key, &result);
    return result;
  }

  // A component may vanish or be disabled between being queued and this call: the first is
  // skipped, the second untracked without getting a record. Clearing settled marks the node's
  // record as having something new before BodySync looks at it.
  void takeUpPending() {
    for (const auto& ref : pendingBodies) {
      RigidBody* rb = ref.get();
      if (!rb) continue;
      if (!rb->isActiveAndEnabled()) {
        BodySync::untrack(*rb);
        continue;
      }
      BodyRecord& record = recordFor(rb->node());
      // The first RigidBody in the queue keeps the record. The same component queued again passes
      // this test.
      if (record.rigidBody && record.rigidBody.get() != rb) {
        log::warning("physics.body: " + rb->node().path() + " has more than one RigidBody; the first one is used");
        BodySync::untrack(*rb);
        continue;
      }
      record.rigidBody = rb;
      record.settled = false;
    }
    pendingBodies.clear();
    for (const auto& ref : pendingColliders) {
      Collider* collider = ref.get();
      if (!collider) continue;
      if (!collider->isActiveAndEnabled()) {
        BodySync::untrack(*collider);
        continue;
      }
      BodyRecord& record = recordFor(collider->node());
      auto colliderRecord = std::make_unique<ColliderRecord>();
      colliderRecord->collider = collider;
      colliderRecord->node = &collider->node();
      colliderRecord->owner = &record;
      record.colliders.push_back(std::move(colliderRecord));
      record.settled = false;
    }
    pendingColliders.clear();
  }

  // step passes its time step, while queries leave stepDt at 0 because no simulation follows them.
  void sync(float stepDt = 0) {
    ensureLayers();
    takeUpPending();
    SyncContext context{world, layers, warned, stepDt};
    // BodySync::sync returning false means the record is finished. remove_if calls this once per
    // record and keeps the survivors in order, which matters because the call has side effects and
    // creation order must hold.
    auto done = [&](std::unique_ptr<BodyRecord>& record) {
      if (BodySync::sync(*record, context)) return false;
      byNode.erase(record->nodeKey);
      return true;
    };
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), done), bodies.end());
  }

  std::vector<Collider*> query(Vec2 point, bool includeTriggers, bool firstOnly) {
    sync();
    // The margin only widens the search for candidates; TestPoint still uses the exact point. With
    // the default slop of 0.005, x = 1 searches from 0.995 to 1.005.
    const float margin = b2_linearSlop;
    b2AABB box;
    box.lowerBound = {point.x - margin, point.y - margin};
    box.upperBound = {point.x + margin, point.y + margin};
    PointQuery callback({point.x, point.y}, includeTriggers, firstOnly);
    world.QueryAABB(&callback, box);
    return std::move(callback.hits);
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Runs before impl_ is destroyed, so the Box2D world still exists while the records are released.
// Queued components have no record yet and are untracked separately.
PhysicsWorld::~PhysicsWorld() {
  for (auto& record : impl_->bodies) BodySync::release(*record);
  for (const auto& ref : impl_->pendingBodies)
    if (RigidBody* rb = ref.get()) BodySync::untrack(*rb);
  for (const auto& ref : impl_->pendingColliders)
    if (Collider* collider = ref.get()) BodySync::untrack(*collider);
}

// Delivery comes last, so callbacks run outside Box2D's step and after BodySync has written the
// results back. The observer, if set, is called with true just before the step and false just
// after.
void PhysicsWorld::step(Engine&, float dt) {
  impl_->sync(dt);
  if (impl_->observer) impl_->observer(impl_->world, true);
  impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
  if (impl_->observer) impl_->observer(impl_->world, false);
  ParentPose parent;
  for (auto& record : impl_->bodies) BodySync::writeBack(*record, parent);
  impl_->events.deliver();
}

Collider* PhysicsWorld::overlapPoint(Vec2 world, bool includeTriggers) {
  // The search stops at the first collider found, which need not be the nearest or topmost one.
  std::vector<Collider*> hits = impl_->query(world, includeTriggers, true);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider*> PhysicsWorld::overlapPointAll(Vec2 world, bool includeTriggers) {
  return impl_->query(world, includeTriggers, false);
}

std::vector<Collider*> PhysicsWorld::overlapSegmentAll(Vec2 from, Vec2 to, bool includeTriggers) {
  // Syncs even when the segment turns out too short. The negated comparison that follows also
  // rejects a NaN distance.
  impl_->sync();
  // Box2D needs a segment of some length to cast.
  if (!(distance(from, to) > b2_epsilon) || !std::isfinite(from.x + from.y + to.x + to.y)) return {};
  SegmentQuery callback(includeTriggers);
  impl_->world.RayCast(&callback, {from.x, from.y}, {to.x, to.y});
  return std::move(callback.hits);
}

const CollisionLayers& PhysicsWorld::layers() {
  impl_->ensureLayers();
  return impl_->layers;
}

b2World& PhysicsWorld::box2d() { return impl_->world; }

// Box2D puts new bodies at the front of its list, so the newest comes first. Angles are in
// radians.
std::vector<PhysicsWorld::BodyState> PhysicsWorld::bodyStates() {
  std::vector<BodyState> states;
  for (const b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext()) {
    const b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
    states.push_back({static_cast<int>(body->GetType()), body->IsAwake(), {p.x, p.y}, body->GetAngle(), {v.x, v.y},
                      body->GetAngularVelocity()});
  }
  return states;
}

void PhysicsWorld::setStepObserver(std::function<void(b2World&, bool)> observer) {
  impl_->observer = std::move(observer);
}

// Nothing is created in the Box2D world here, and a component for which BodySync::track returns
// false is not queued.
void PhysicsWorld::track(Collider& collider) {
  if (BodySync::track(collider)) impl_->pendingColliders.emplace_back(&collider);
}

void PhysicsWorld::track(RigidBody& body) {
  if (BodySync::track(body)) impl_->pendingBodies.emplace_back(&body);
}

}  // namespace engine
