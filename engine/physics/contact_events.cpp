// Layer filtering, contact bookkeeping and delivery of collision-begin callbacks.
#include "engine/physics/contact_events.h"

#include "engine/core/node.h"

namespace engine {
namespace {

const ColliderRecord* recordOf(b2Fixture* fixture) {
  return reinterpret_cast<const ColliderRecord*>(fixture->GetUserData().pointer);
}

std::pair<const ColliderRecord*, const ColliderRecord*> keyOf(b2Contact* contact) {
  const ColliderRecord* a = recordOf(contact->GetFixtureA());
  const ColliderRecord* b = recordOf(contact->GetFixtureB());
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

bool ContactEvents::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return layers_.collide(recordOf(a)->owner->layer, recordOf(b)->owner->layer);
}

void ContactEvents::BeginContact(b2Contact* contact) {
  const auto key = keyOf(contact);
  if (touching_.add(key.first, key.second) != 1) return;
  const ColliderRecord* a = recordOf(contact->GetFixtureA());
  const ColliderRecord* b = recordOf(contact->GetFixtureB());
  Begin begin{a->collider, b->collider, a->node, b->node, {}, {}, false, false};
  begin.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  if (!begin.trigger && contact->GetManifold()->pointCount > 0) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    begin.normal = {manifold.normal.x, manifold.normal.y};
    begin.point = {manifold.points[0].x, manifold.points[0].y};
    begin.hasPoint = true;
  }
  begins_.push_back(begin);
}

void ContactEvents::EndContact(b2Contact* contact) {
  const auto key = keyOf(contact);
  touching_.remove(key.first, key.second);
}

void ContactEvents::deliver() {
  // Callbacks run outside Box2D's step, so nothing is added to begins_ while they run; the two
  // lists trade places and keep their room, so a step allocates nothing for its events.
  delivering_.swap(begins_);
  for (const Begin& begin : delivering_) {
    if (!begin.a || !begin.b) continue;
    send(begin.nodeA, {begin.b, begin.nodeB, -begin.normal, begin.point, begin.hasPoint}, begin.trigger);
    send(begin.nodeB, {begin.a, begin.nodeA, begin.normal, begin.point, begin.hasPoint}, begin.trigger);
  }
  delivering_.clear();
}

void ContactEvents::send(const NodeRef& nodeRef, const Collision& collision, bool trigger) {
  Node* node = nodeRef.get();
  if (!node) return;
  // A callback may add or remove components; walk a snapshot of safe references to those that
  // answer the event, on the stack for the few a node usually has (a swarm's step delivers
  // thousands of these, many to a stroke that has a collider per point and answers none).
  constexpr size_t kOnStack = 8;
  const unsigned hook = trigger ? kTriggerBeginHook : kCollisionBeginHook;
  const auto& list = node->components();
  Ref<Component> onStack[kOnStack];
  std::vector<Ref<Component>> onHeap;
  Ref<Component>* refs = onStack;
  size_t count = 0;
  for (const auto& c : list) {
    if (!(c->contactHooks() & hook)) continue;
    if (count == kOnStack && onHeap.empty()) onHeap.assign(onStack, onStack + kOnStack);
    if (onHeap.empty()) refs[count] = c.get();
    else onHeap.emplace_back(c.get());
    ++count;
  }
  if (!onHeap.empty()) refs = onHeap.data();
  for (size_t i = 0; i < count; ++i) {
    Component* component = refs[i].get();
    if (!component || !component->isActiveAndEnabled()) continue;
    if (trigger)
      component->onTriggerBegin(collision);
    else
      component->onCollisionBegin(collision);
  }
}

}  // namespace engine
