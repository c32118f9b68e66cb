// Keeping each Box2D body in step with its node and components.
#include "engine/physics/body_sync.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/tree_changes.h"

namespace engine {
namespace {

b2BodyType toBox2d(BodyType type) {
  switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

bool samePose(const Affine& p, const Affine& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

// The larger of two magnitudes; a NaN fails the comparison below whichever is taken, so this
// needs none of fmax's care (a library call per use, twice per body per step).
float larger(float x, float y) { return x > y ? x : y; }

bool nearlyEqual(Vec2 p, Vec2 q) {
  constexpr float kTolerance = 1e-5f;
  return std::fabs(p.x - q.x) <= kTolerance * larger(std::fabs(p.x), std::fabs(q.x)) &&
         std::fabs(p.y - q.y) <= kTolerance * larger(std::fabs(p.y), std::fabs(q.y));
}

// Box2D aborts on negative densities and mixes frictions by square root: keep them sane.
float nonNegative(float value, const char* what, const Collider& collider) {
  if (value >= 0 && std::isfinite(value)) return value;
  log::warning(std::string("physics.collider: ") + collider.node().path() + " " + collider.typeName() + ": " +
               what + " " + std::to_string(value) + " is not a non-negative number; using 0");
  return 0;
}

// Box2D leaves sleeping bodies asleep when what they rest on goes away or moves from under them.
void wakeTouching(b2Body& body) {
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

// `pose` of a record whose write-back left it to be worked out (the node's matrix as the
// write-back left it, to the bit).
const Affine& lastPose(BodyRecord& record) {
  if (record.poseDeferred) {
    // The very products Node::worldMatrix makes: the parent's kept matrix after the local one.
    const Affine local = Affine::trs(record.deferredAt, record.deferredTurn, record.deferredScale);
    record.pose = record.deferredHasParent ? record.deferredParent * local : local;
    record.poseDeferred = false;
  }
  return record.pose;
}

// Whether `pose` differs from the deferred one body and node last agreed on; a moved node is told
// by its translation alone, which needs no sine or cosine of the deferred turn.
bool movedFromLastPose(BodyRecord& record, const Affine& pose) {
  // The translation of parent × local, as Affine's product works it out: no trigonometry.
  const Affine& p = record.deferredParent;
  const Vec2 at = record.deferredAt;
  const float tx = record.deferredHasParent ? p.a * at.x + p.c * at.y + p.tx : at.x;
  const float ty = record.deferredHasParent ? p.b * at.x + p.d * at.y + p.ty : at.y;
  if (pose.tx != tx || pose.ty != ty) return true;
  return !samePose(pose, lastPose(record));
}

}  // namespace

bool BodySync::track(Collider& collider) {
  if (collider.tracked_) return false;
  collider.tracked_ = true;
  return true;
}

bool BodySync::track(RigidBody& body) {
  if (body.tracked_) return false;
  body.tracked_ = true;
  return true;
}

bool BodySync::sync(BodyRecord& record, SyncContext& context) {
  // A collider switched off or gone changed the tree; one edited counts as an edit. A stroke has
  // a collider per point: asking each one every step was most of the world's sync.
  const bool sameTree = record.settled && record.treeSeen == treeChanges;
  const bool sameEdits = record.settled && record.editsSeen == Collider::edits();
  Node* node = record.nodeSeen;
  RigidBody* rb = record.rigidBodySeen;
  bool fixturesChanged = false;
  if (!sameTree) {
    node = record.node.get();
    rb = record.rigidBody.get();
    if (rb && (!node || !rb->isActiveAndEnabled())) {
      detach(record, *rb);
      rb = nullptr;
    }
    if (!rb) record.rigidBody = nullptr;
    for (auto it = record.colliders.begin(); it != record.colliders.end();) {
      Collider* collider = (*it)->collider.get();
      if (node && collider && collider->isActiveAndEnabled()) {
        ++it;
        continue;
      }
      destroyFixtures(**it);
      fixturesChanged = true;
      if (collider) untrack(*collider);
      it = record.colliders.erase(it);
    }
    if (!node || (!rb && record.colliders.empty())) {
      if (record.body) {
        wakeTouching(*record.body);
        context.world.DestroyBody(record.body);
      }
      record.body = nullptr;
      record.colliders.clear();
      return false;
    }
  }
  // The body and the node agreed when last seen and neither the node nor anything above it has
  // moved since: `pose` is still its matrix.
  bool samePlace = sameTree && record.placeSeen && node->worldChanges() == record.worldSeen;
  if (samePlace && record.poseDeferred) {
    // Untouched since the write-back: its matrix now is the one the write-back would have taken,
    // and the scale check the write-back would have made is made here.
    record.pose = node->worldMatrix();
    record.poseDeferred = false;
    samePlace = nearlyEqual(record.pose.scale(), record.scale);
  }
  const bool sameSettings = sameTree && (!rb || rb->settingsEdits() == record.settingsSeen);

  const Affine pose = samePlace ? record.pose : node->worldMatrix();
  // The turn is atan2(b, a), finite unless a or b is not a number: asked without the atan2.
  if (!std::isfinite(pose.tx) || !std::isfinite(pose.ty) || std::isnan(pose.a) || std::isnan(pose.b)) {
    // Box2D aborts on such a pose: the body waits where it was until the node is sane again.
    if (context.warned.insert("pose:" + node->path()).second)
      log::warning("physics.body: " + node->path() + " has a non-finite position or rotation; its body is held");
    record.settled = false;
    return true;
  }
  b2BodyType type = rb ? toBox2d(rb->bodyType()) : b2_staticBody;

  bool massChanged = false;
  bool placeKnown = true;  // body and node agree on `pose` once this sync is done
  if (!record.body) {
    b2BodyDef def;
    def.type = type;
    def.position = {pose.tx, pose.ty};
    def.angle = pose.rotationDeg() * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    if (rb) {
      def.linearVelocity = {rb->velocity_.x, rb->velocity_.y};
      def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    }
    record.body = context.world.CreateBody(&def);
    record.pose = pose;
    record.poseDeferred = false;
    massChanged = true;
  } else {
    if (!sameSettings && record.body->GetType() != type) {
      record.body->SetType(type);  // resets the mass and wakes the body
      massChanged = true;
    }
    if (rb && type == b2_kinematicBody && rb->followNode_) {
      // A query between steps leaves the body behind its node: the step's sync must look again.
      if (context.stepDt > 0) followNode(record, pose, context.stepDt);
      else placeKnown = false;
    } else if (!samePlace && (record.poseDeferred ? movedFromLastPose(record, pose) : !samePose(pose, record.pose))) {  // code moved the node since we last agreed
      // A dynamic body turned where it stands (a bee facing its target, every step) takes
      // nothing from under a neighbour: a contact it starts or ends wakes the other body in the
      // step, so only a move, or a turn of a body that does not move by itself, wakes them here.
      const bool inPlace = !record.poseDeferred && pose.tx == record.pose.tx && pose.ty == record.pose.ty;
      const bool turnedInPlace = type == b2_dynamicBody && inPlace;
      if (!turnedInPlace) wakeTouching(*record.body);
      record.body->SetTransform({pose.tx, pose.ty}, pose.rotationDeg() * kDegToRad);
      if (type == b2_dynamicBody) record.body->SetAwake(true);
      record.pose = pose;
      record.poseDeferred = false;
      record.movedByCode = !inPlace;
    } else {
      record.movedByCode = false;
    }
  }
  // Paths that did not need the deferred pose leave it as the eager write-back would have.
  if (record.poseDeferred) lastPose(record);
  if (rb) {
    rb->body_ = record.body;
    if (!sameSettings) applySettings(record, *rb, massChanged);
  }
  if (!sameTree || record.layersSeen != Node::layerEdits()) refreshLayer(record, *node, context);

  // A rotated matrix gives back its scale with rounding noise; only a real change rebuilds.
  bool rescaled = false;
  if (!samePlace) {
    const Vec2 scale = pose.scale();
    rescaled = !nearlyEqual(scale, record.scale);
    if (rescaled) record.scale = scale;
  }
  if (rescaled || !sameTree || !sameEdits) {
    for (auto& colliderRecord : record.colliders) {
      Collider& collider = *colliderRecord->collider.get();
      if (colliderRecord->built && !rescaled && !collider.changedSinceBuild()) continue;
      buildFixtures(*colliderRecord, collider, rescaled);
      fixturesChanged = true;
    }
  }
  if (fixturesChanged || massChanged) applyMass(record, rb, context);
  // Nothing above touches the node, so it is still as clean as worldMatrix() left it.
  record.settled = true;
  record.treeSeen = treeChanges;
  record.editsSeen = Collider::edits();
  record.worldSeen = node->worldChanges();
  record.placeSeen = placeKnown;
  record.settingsSeen = rb ? rb->settingsEdits() : 0;
  record.layersSeen = Node::layerEdits();
  record.nodeSeen = node;
  record.rigidBodySeen = rb;

  record.appliedForce = {0, 0};
  if (rb && (rb->force_.x != 0 || rb->force_.y != 0)) {
    if (type == b2_dynamicBody) {
      record.body->ApplyForceToCenter({rb->force_.x, rb->force_.y}, true);
      record.appliedForce = rb->force_;
    }
    rb->force_ = {0, 0};
  }
  return true;
}

void BodySync::followNode(BodyRecord& record, const Affine& pose, float dt) {
  b2Body& body = *record.body;
  const b2Vec2 at = body.GetPosition();
  const b2Vec2 velocity{(pose.tx - at.x) / dt, (pose.ty - at.y) / dt};
  // The shorter way round to the node's angle.
  const float turn = std::remainder(pose.rotationDeg() * kDegToRad - body.GetAngle(), 2 * kPi);
  if (velocity.x != 0 || velocity.y != 0 || turn != 0) wakeTouching(body);
  body.SetLinearVelocity(velocity);
  body.SetAngularVelocity(turn / dt);
  record.pose = pose;
}

void BodySync::writeBack(BodyRecord& record, ParentPose& known) {
  if (!record.body) return;
  const b2BodyType type = record.body->GetType();
  if (type == b2_staticBody) return;
  // Only Box2D's step ran since the sync: what it met is what is there, unless the sync held
  // the body back.
  const bool sameTree = record.settled && record.treeSeen == treeChanges;
  Node* node = sameTree ? record.nodeSeen : record.node.get();
  if (!node) return;
  if (type == b2_kinematicBody) {
    // A node-following body went where its node already is; one moving on its own velocity
    // (a fist given a speed) carries its node along.
    const RigidBody* rb = sameTree ? record.rigidBodySeen : record.rigidBody.get();
    const b2Vec2 v = record.body->GetLinearVelocity();
    if ((rb && rb->followNode_) || (v.x == 0 && v.y == 0 && record.body->GetAngularVelocity() == 0)) return;
  }
  // One walk up the tree for the parent's transform serves the position, the turn and the pose.
  const b2Vec2 p = record.body->GetPosition();
  const Node* parent = node->parent();
  if (parent && parent != known.parent) {
    known.parent = parent;
    known.matrix = parent->worldMatrix();
    known.inverse = known.matrix.inverse();
    known.rotation = parent->worldRotation();
  }
  const Vec3 local = node->localPosition();
  const Vec2 at = parent ? known.inverse.apply({p.x, p.y}) : Vec2{p.x, p.y};
  const float turn = record.body->GetAngle() * kRadToDeg - (parent ? known.rotation : 0);
  node->setLocalPosition(Vec3{at.x, at.y, local.z});
  node->setLocalRotation(turn);
  if (record.movedByCode) {
    // Its code will move it again before the next sync: the matrix waits until it is needed.
    // The parent's is clean here (asked for above), so any later move of the node or above it
    // counts on the node (Node::worldChanges), and the next sync knows the matrix is stale.
    record.poseDeferred = true;
    record.deferredHasParent = parent != nullptr;
    if (parent) record.deferredParent = known.matrix;
    record.deferredAt = at;
    record.deferredTurn = turn;
    record.deferredScale = node->localScale();
    record.placeSeen = true;  // the scale check waits with the matrix
  } else {
    // The node's own cached matrix is this very product: the next sync finds it ready, and finds
    // it unchanged unless something moves the node before then.
    record.pose = node->worldMatrix();
    record.poseDeferred = false;
    // A turn under a parent scaled unevenly changes the scale the matrix gives back: then the
    // next sync must look at the whole of it (and rebuild the fixtures).
    record.placeSeen = nearlyEqual(record.pose.scale(), record.scale);
  }
  record.worldSeen = node->worldChanges();
  // A node with children may be the parent of a body still to come, or above it.
  if (node->childCount() > 0) known.parent = nullptr;
}

void BodySync::release(BodyRecord& record) {
  if (RigidBody* rb = record.rigidBody.get()) {
    rb->body_ = nullptr;
    untrack(*rb);
  }
  for (auto& colliderRecord : record.colliders)
    if (Collider* collider = colliderRecord->collider.get()) untrack(*collider);
  record.body = nullptr;
}

void BodySync::detach(BodyRecord& record, RigidBody& body) {
  if (body.body_) {
    b2Vec2 v = body.body_->GetLinearVelocity();
    body.velocity_ = {v.x, v.y};
    body.angularVelocity_ = body.body_->GetAngularVelocity() * kRadToDeg;
  }
  body.body_ = nullptr;
  untrack(body);
  record.rigidBody = nullptr;
}

void BodySync::destroyFixtures(ColliderRecord& record) {
  b2Body* body = record.owner->body;
  if (body && !record.fixtures.empty()) {
    wakeTouching(*body);
    for (b2Fixture* fixture : record.fixtures) body->DestroyFixture(fixture);
  }
  record.fixtures.clear();
}

void BodySync::buildFixtures(ColliderRecord& record, Collider& collider, bool rescaled) {
  // A growing stroke changes every frame: add its new pieces rather than rebuild all of them.
  ShapeList list;
  if (rescaled || !record.built || !collider.buildAddedShapes(record.owner->scale, list)) {
    destroyFixtures(record);
    list = {};
    collider.buildShapes(record.owner->scale, list);
  }
  // A node scaled to nothing (something popping in from scale 0) has no extent to collide with yet:
  // that is no fault of its collider.
  const Vec2 scale = record.owner->scale;
  if (list.dropped > 0 && scale.x != 0 && scale.y != 0)
    log::warning("physics.collider: " + collider.node().path() + " " + collider.typeName() + ": left out " +
                 std::to_string(list.dropped) + " piece(s) too small or malformed for the physics engine");
  float density = nonNegative(collider.density_, "density", collider);
  float friction = nonNegative(collider.friction_, "friction", collider);
  float bounciness = nonNegative(collider.bounciness_, "bounciness", collider);
  b2FixtureDef def;
  def.density = 0;  // set after creation, so the body's mass is worked out once, not per fixture
  def.friction = friction;
  def.restitution = bounciness;
  def.isSensor = collider.isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
  record.fixtures.reserve(list.shapes.size());
  for (const Shape& shape : list.shapes) {
    def.shape = &shapeOf(shape);
    b2Fixture* fixture = record.owner->body->CreateFixture(&def);
    fixture->SetDensity(density);
    record.fixtures.push_back(fixture);
  }
  collider.markBuilt();
  record.built = true;
}

void BodySync::applySettings(BodyRecord& record, RigidBody& rb, bool& massChanged) {
  b2Body& body = *record.body;
  if (body.GetGravityScale() != rb.gravityScale_) body.SetGravityScale(rb.gravityScale_);
  float linear = std::fmax(0.f, rb.linearDrag_), angular = std::fmax(0.f, rb.angularDrag_);
  if (body.GetLinearDamping() != linear) body.SetLinearDamping(linear);
  if (body.GetAngularDamping() != angular) body.SetAngularDamping(angular);
  if (body.IsFixedRotation() != rb.freezeRotation_) {
    body.SetFixedRotation(rb.freezeRotation_);  // resets the mass
    massChanged = true;
  }
  if (body.IsBullet() != rb.bullet_) body.SetBullet(rb.bullet_);
  bool sameMass = rb.mass_ == record.mass || (std::isnan(rb.mass_) && std::isnan(record.mass));
  if (rb.useAutoMass_ != record.autoMass || !sameMass) massChanged = true;
}

void BodySync::applyMass(BodyRecord& record, RigidBody* rb, SyncContext& context) {
  b2Body& body = *record.body;
  body.ResetMassData();
  record.autoMass = !rb || rb->useAutoMass_;
  record.mass = rb ? rb->mass_ : 0;
  if (record.autoMass || body.GetType() != b2_dynamicBody) return;
  float mass = rb->mass_;
  if (!(mass > 0) || !std::isfinite(mass)) {
    if (context.warned.insert("mass:" + rb->node().path()).second)
      log::warning("physics.body: " + rb->node().path() + ": mass " + std::to_string(mass) +
                   " is not a positive number; using 1");
    mass = 1;
  }
  // Keep the colliders' centre and spread of mass, scaled to the mass asked for.
  b2MassData data;
  body.GetMassData(&data);
  if (data.mass > 0) {
    float offset = b2Dot(data.center, data.center);
    float aboutCenter = data.I - data.mass * offset;
    data.I = aboutCenter * (mass / data.mass) + mass * offset;
  } else {
    data.center.SetZero();
    data.I = 0;
  }
  data.mass = mass;
  body.SetMassData(&data);
}

void BodySync::refreshLayer(BodyRecord& record, const Node& node, SyncContext& context) {
  if (record.layerKnown && node.layer() == record.layerName) return;
  record.layerName = node.layer();
  int index = context.layers.index(record.layerName);
  if (index < 0) {
    if (context.warned.insert("layer:" + record.layerName).second)
      log::warning("physics.layer: unknown layer \"" + record.layerName + "\" (" + node.path() +
                   "); it collides as \"Default\"");
    index = context.layers.index("Default");
  }
  record.layer = index;
  record.layerKnown = true;
  wakeTouching(*record.body);
  for (b2Fixture* f = record.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

}  // namespace engine
