// The physics world driven through a real engine: bodies that follow their components and nodes,
// a stroke grown point by point, continuous collision, contact callbacks, triggers and layers.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/content/field_access.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

constexpr double kStep = 0.02;

struct Seen {
  std::string kind;  // "collision" or "trigger"
  std::string other;
  Collision collision;
};

// Writes down every contact callback its node receives.
class ContactLog : public Component {
 public:
  ENGINE_COMPONENT(ContactLog)
  void onCollisionBegin(const Collision& c) override { seen.push_back({"collision", c.node->name(), c}); }
  void onTriggerBegin(const Collision& c) override { seen.push_back({"trigger", c.node->name(), c}); }
  std::vector<Seen> seen;
};

class PhysicsTest : public testing::Test {
 protected:
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) engine.frame(kStep);
  }
  Node* ground(Vec2 at, Vec2 size, const char* name = "ground") {
    Node* node = engine.createNode(name);
    node->setLocalPosition(at);
    node->addComponent<BoxCollider>()->setSize(size);
    return node;
  }
  Node* ball(Vec2 at, float radius, const char* name = "ball") {
    Node* node = engine.createNode(name);
    node->setLocalPosition(at);
    node->addComponent<RigidBody>();
    node->addComponent<CircleCollider>()->setRadius(radius);
    return node;
  }
  static int fixtureCount(const b2Body* body) {
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
  }

  Engine engine;
};

TEST_F(PhysicsTest, StrokeGrownWhileKinematicFallsAsOneBodyAndRestsOnTheGround) {
  ground({0, -3}, {10, 0.5f});
  Node* stroke = engine.createNode("Line");
  auto* body = stroke->addComponent<RigidBody>();
  body->setBodyType(BodyType::Kinematic);
  auto* edge = stroke->addComponent<EdgeCollider>();
  edge->setEdgeRadius(0.05f);

  std::vector<Vec2> points;
  for (int i = 0; i < 20; ++i) {
    Vec2 p{-1.0f + 0.1f * static_cast<float>(i), 1.0f + (i % 2 ? 0.05f : 0.0f)};
    points.push_back(p);
    auto* dot = stroke->addComponent<CircleCollider>();
    dot->setOffset(p);
    dot->setRadius(0.05f);
    edge->setPoints(points);
    engine.frame(kStep);
  }
  // While drawn the stroke neither falls nor drifts, and each point has added its pieces:
  // a dot, plus a circle and a segment box of the edge (one fewer box than points).
  EXPECT_EQ(stroke->worldPosition(), Vec3(0, 0, 0));
  b2Body* b2 = nullptr;
  for (b2Body* b = engine.physics().box2d().GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_kinematicBody) b2 = b;
  ASSERT_NE(b2, nullptr);
  EXPECT_EQ(fixtureCount(b2), 20 + 20 + 19);

  body->setBodyType(BodyType::Dynamic);
  run(3.0);
  // Its lowest points (local y = 1, half-width 0.05) rest on the ground's top at y = -2.75.
  EXPECT_NEAR(stroke->worldPosition().y, -2.75f + 0.05f - 1.0f, 0.03f);
  EXPECT_NEAR(stroke->worldRotation(), 0.0f, 1.0f);
  EXPECT_LT(body->velocity().length(), 0.01f);
  EXPECT_EQ(b2->GetType(), b2_dynamicBody);
}

TEST_F(PhysicsTest, CollidersOnCanvasNodesAreScaledByTheWorldScale) {
  Node* canvas = engine.createNode("Canvas");
  canvas->setLocalScale({0.01f, 0.01f});
  Node* dog = engine.createNode("node_mao", canvas);
  dog->setLocalPosition(Vec2{200, 0});  // 2 m
  dog->addComponent<CircleCollider>()->setRadius(50);
  engine.frame(kStep);
  PhysicsWorld& physics = engine.physics();
  EXPECT_NE(physics.overlapPoint({2.45f, 0}), nullptr);
  EXPECT_EQ(physics.overlapPoint({2.55f, 0}), nullptr);
}

struct TunnelCase {
  bool bullet;
  bool stopped;
};

class PhysicsTunnel : public PhysicsTest, public testing::WithParamInterface<TunnelCase> {};

TEST_P(PhysicsTunnel, FastSmallBodyAgainstAThinMovingOne) {
  // A thin free plank, like a finished stroke, and a small fast body aimed at it.
  Node* plank = engine.createNode("plank");
  auto* plankBody = plank->addComponent<RigidBody>();
  plankBody->setGravityScale(0);
  plankBody->setMass(50);
  plank->addComponent<BoxCollider>()->setSize({0.05f, 4});
  Node* shot = ball({-3, 0}, 0.05f, "shot");
  auto* shotBody = shot->getComponent<RigidBody>();
  shotBody->setGravityScale(0);
  shotBody->setBullet(GetParam().bullet);
  shotBody->setVelocity({80, 0});
  run(0.2);
  float gap = shot->worldPosition().x - plank->worldPosition().x;
  if (GetParam().stopped)
    EXPECT_LT(gap, 0.0f);
  else
    EXPECT_GT(gap, 1.0f);  // what a body without continuous collision does
}

INSTANTIATE_TEST_SUITE_P(Bullet, PhysicsTunnel,
                         testing::Values(TunnelCase{true, true}, TunnelCase{false, false}),
                         [](const testing::TestParamInfo<TunnelCase>& info) {
                           return info.param.bullet ? "bullet" : "plain";
                         });

TEST_F(PhysicsTest, BothSidesHearOneBeginPerColliderPairWithTheirOwnNormal) {
  Node* floor = engine.createNode("floor");
  auto* edge = floor->addComponent<EdgeCollider>();
  edge->setPoints({{-2, 0}, {0, 0}, {2, 0}});
  edge->setEdgeRadius(0.1f);
  auto* floorLog = floor->addComponent<ContactLog>();
  Node* rock = ball({0, 1}, 0.2f, "rock");
  auto* rockLog = rock->addComponent<ContactLog>();
  auto* silent = rock->addComponent<ContactLog>();
  silent->setEnabled(false);
  run(1.5);

  // The rock lands on the joint of two segments (three pieces of one collider): one begin.
  ASSERT_EQ(rockLog->seen.size(), 1u);
  ASSERT_EQ(floorLog->seen.size(), 1u);
  EXPECT_TRUE(silent->seen.empty());
  const Seen& onRock = rockLog->seen[0];
  const Seen& onFloor = floorLog->seen[0];
  EXPECT_EQ(onRock.kind, "collision");
  EXPECT_EQ(onRock.other, "floor");
  EXPECT_EQ(onFloor.other, "rock");
  EXPECT_TRUE(onRock.collision.collider == edge);
  EXPECT_TRUE(onFloor.collision.collider == rock->getComponent<CircleCollider>());
  ASSERT_TRUE(onRock.collision.hasContactPoint);
  // From the other collider toward the receiver: up for the rock, down for the floor.
  EXPECT_NEAR(onRock.collision.normal.x, 0, 1e-3f);
  EXPECT_NEAR(onRock.collision.normal.y, 1, 1e-3f);
  EXPECT_NEAR(onFloor.collision.normal.y, -1, 1e-3f);
  EXPECT_NEAR(onRock.collision.point.y, 0.1f, 0.02f);
  EXPECT_NEAR(rock->worldPosition().y, 0.3f, 0.02f);
}

// A begin goes only to the components that answer it, but to every one of them: here nine logs
// (more than the stack snapshot holds) among a stroke's worth of colliders, and a type that does
// not say which hooks it has.
class UnsaidLog : public Component {
 public:
  const char* typeName() const override { return "UnsaidLog"; }
  void onCollisionBegin(const Collision&) override { ++heard; }
  int heard = 0;
};

TEST_F(PhysicsTest, EveryComponentThatAnswersABeginHearsItAmongManyThatDoNot) {
  static_assert(contactHooksOf<ContactLog>() == (kCollisionBeginHook | kTriggerBeginHook));
  static_assert(contactHooksOf<CircleCollider>() == 0);
  ground({0, -1}, {4, 0.5f});
  Node* rock = ball({0, 0.5f}, 0.2f, "rock");
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 9; ++i) {
    logs.push_back(rock->addComponent<ContactLog>());
    rock->addComponent<CircleCollider>()->setRadius(0.1f);
  }
  auto* unsaid = rock->addComponent<UnsaidLog>();
  EXPECT_EQ(unsaid->contactHooks(), unsigned{kEveryContactHook});
  run(1.0);
  for (const ContactLog* log : logs) {
    ASSERT_EQ(log->seen.size(), 1u);
    EXPECT_EQ(log->seen[0].other, "ground");
  }
  EXPECT_EQ(unsaid->heard, 1);
}

// The world stops asking colliders that cannot have changed: an edit made long after the last
// build, by a setter or through the runner's field access, must still reach the body.
TEST_F(PhysicsTest, AColliderEditedAfterManyQuietStepsIsRebuilt) {
  Node* post = engine.createNode("post");
  auto* circle = post->addComponent<CircleCollider>();
  circle->setRadius(0.5f);
  PhysicsWorld& physics = engine.physics();
  struct Case {
    const char* edit;
    std::function<void()> make;
    float reach;  // the radius the point query should now find
  };
  const Case cases[] = {
      {"setter", [&] { circle->setRadius(1.0f); }, 1.0f},
      {"field", [&] {
         std::string error;
         ASSERT_TRUE(setField(*circle, "radius", "1.5", error)) << error;
       }, 1.5f},
      {"offset", [&] { circle->setOffset({3, 0}); }, 0},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 10; ++i) engine.frame(kStep);
    c.make();
    engine.frame(kStep);
    const float inside = c.reach > 0 ? c.reach - 0.05f : 3.0f;
    EXPECT_EQ(physics.overlapPoint({inside, 0}), circle) << c.edit;
    if (c.reach > 0) {
      EXPECT_EQ(physics.overlapPoint({c.reach + 0.05f, 0}), nullptr) << c.edit;
    }
  }
}

TEST_F(PhysicsTest, SegmentQueryFindsWhatASegmentEntersButNotWhatItStartsIn) {
  Node* dog = engine.createNode("dog");
  auto* body = dog->addComponent<CircleCollider>();
  body->setRadius(0.5f);
  auto* ring = dog->addComponent<CircleCollider>();
  ring->setRadius(0.6f);
  ring->setTrigger(true);
  Node* post = engine.createNode("post");
  post->setLocalPosition({2, 0, 0});
  auto* box = post->addComponent<BoxCollider>();
  box->setSize({0.2f, 2});
  engine.frame(kStep);

  PhysicsWorld& physics = engine.physics();
  struct Case {
    Vec2 from, to;
    bool triggers;
    std::vector<Collider*> hits;
  } cases[] = {
      {{-1, 0.55f}, {1, 0.55f}, true, {ring}},             // a chord through the ring only
      {{-1, 0.55f}, {1, 0.55f}, false, {}},
      {{-1, 0.3f}, {3, 0.3f}, true, {body, ring, box}},    // through the dog and the post
      {{-1, 0.3f}, {3, 0.3f}, false, {body, box}},
      {{0.55f, 0}, {1.5f, 0}, true, {}},                   // starts inside the ring, leaves it
      {{-1, 0.7f}, {1, 0.7f}, true, {}},                   // passes over
      {{0.3f, 0.9f}, {0.3f, 0.9f}, true, {}},              // no length
  };
  for (const Case& c : cases) {
    std::vector<Collider*> hits = physics.overlapSegmentAll(c.from, c.to, c.triggers);
    std::sort(hits.begin(), hits.end());
    std::vector<Collider*> expected = c.hits;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hits, expected) << c.from.x << "," << c.from.y << " → " << c.to.x << "," << c.to.y;
  }
}

TEST_F(PhysicsTest, TriggerRingIsFoundByThePointQueryYetPushesNothing) {
  Node* dog = engine.createNode("node_mao");
  dog->addComponent<CircleCollider>()->setRadius(0.5f);
  auto* ring = dog->addComponent<CircleCollider>();
  ring->setRadius(0.6f);
  ring->setTrigger(true);
  auto* dogLog = dog->addComponent<ContactLog>();
  engine.frame(kStep);

  PhysicsWorld& physics = engine.physics();
  EXPECT_EQ(physics.overlapPoint({0.55f, 0}), ring);
  EXPECT_EQ(physics.overlapPoint({0.55f, 0}, false), nullptr);
  EXPECT_EQ(physics.overlapPoint({0.7f, 0}), nullptr);
  EXPECT_EQ(physics.overlapPointAll({0.3f, 0}).size(), 2u);
  EXPECT_EQ(physics.overlapPointAll({0.3f, 0}, false).size(), 1u);

  // A body falling through the ring's edge is not slowed: it falls freely and is only told.
  Node* bee = ball({0.55f, 2}, 0.02f, "bee");
  auto* beeLog = bee->addComponent<ContactLog>();
  run(0.8);
  float t = 0.8f, freeFall = 2.0f - 0.5f * 9.81f * t * t;
  EXPECT_NEAR(bee->worldPosition().y, freeFall, 0.15f);
  EXPECT_NEAR(bee->worldPosition().x, 0.55f, 1e-4f);
  ASSERT_EQ(beeLog->seen.size(), 1u);
  EXPECT_EQ(beeLog->seen[0].kind, "trigger");
  EXPECT_FALSE(beeLog->seen[0].collision.hasContactPoint);
  ASSERT_EQ(dogLog->seen.size(), 1u);
  EXPECT_EQ(dogLog->seen[0].kind, "trigger");
  EXPECT_EQ(dogLog->seen[0].other, "bee");
}

struct LayerCase {
  const char* name;
  const char* ballLayer;
  bool rests;
};

class PhysicsLayerMatrix : public PhysicsTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayerMatrix, PairsTheSettingsIgnorePassThrough) {
  ground({0, 0}, {4, 0.2f});
  Node* b = ball({0, 1}, 0.1f);
  b->setLayer(GetParam().ballLayer);
  run(1.5);
  if (GetParam().rests)
    EXPECT_NEAR(b->worldPosition().y, 0.2f, 0.02f);
  else
    EXPECT_LT(b->worldPosition().y, -2.0f);
}

INSTANTIATE_TEST_SUITE_P(Layers, PhysicsLayerMatrix,
                         testing::Values(LayerCase{"defaultRests", "Default", true},
                                         LayerCase{"linesRest", "Lines", true},
                                         LayerCase{"beesRest", "node_miFeng", true},
                                         LayerCase{"uiFallsThrough", "UI", false},
                                         LayerCase{"unknownCollidesAsDefault", "NoSuchLayer", true}),
                         [](const testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

TEST_F(PhysicsTest, LayerChangeOnALiveBodyTakesEffect) {
  Node* floor = ground({0, 0}, {4, 0.2f});
  floor->setLayer("UI");
  Node* b = ball({0, 1}, 0.1f);
  run(0.2);
  floor->setLayer("Default");
  run(1.5);
  EXPECT_NEAR(b->worldPosition().y, 0.2f, 0.02f);
}

TEST_F(PhysicsTest, BodiesFollowNodesMovedByCode) {
  Node* floor = ground({0, 0}, {1, 0.2f});
  Node* b = ball({0, 1}, 0.1f);
  run(1.0);
  ASSERT_NEAR(b->worldPosition().y, 0.2f, 0.02f);

  // A static body goes where its node was put; a dynamic one is teleported and falls from there.
  floor->setLocalPosition(Vec2{5, 0});
  b->setLocalPosition(Vec2{5, 2});
  run(1.5);
  EXPECT_NEAR(b->worldPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(b->worldPosition().y, 0.2f, 0.02f);
  EXPECT_NE(engine.physics().overlapPoint({5, 0}), nullptr);
  EXPECT_EQ(engine.physics().overlapPoint({0, 0}), nullptr);
}

// Moves its node a little along x before every step, as a chasing bee takes its hunting step.
class Stepper : public Component {
 public:
  ENGINE_COMPONENT(Stepper)
  void fixedUpdate() override {
    const Vec3 p = node().localPosition();
    node().setLocalPosition(Vec3{p.x + 0.02f, p.y, p.z});
  }
};

// The write-back of a body whose node its code moves every step leaves the node's matrix to be
// worked out later: every step must still reach the body, and so must a move of the parent, or
// no move at all, after the code stops.
TEST_F(PhysicsTest, ABodyWhoseNodeCodeMovesEveryStepFollowsItAndItsParent) {
  Node* level = engine.createNode("level");
  level->setLocalScale({0.5f, 0.5f});
  Node* b = engine.createNode("runner", level);
  auto* rb = b->addComponent<RigidBody>();
  rb->setGravityScale(0);
  b->addComponent<CircleCollider>()->setRadius(0.2f);
  auto* stepper = b->addComponent<Stepper>();
  run(1.0);  // 50 steps of 0.02 units, each on top of what the last write-back left
  EXPECT_NEAR(b->localPosition().x, 1.0f, 1e-4f);
  const b2Body* body = engine.physics().box2d().GetBodyList();
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->GetPosition().x, 0.5f, 1e-4f);

  // The code stops; the last write-back's matrix is still to be worked out when the parent moves.
  stepper->setEnabled(false);
  level->setLocalPosition(Vec2{3, 0});
  engine.frame(kStep);
  EXPECT_NEAR(body->GetPosition().x, 3.5f, 1e-4f);
  EXPECT_NEAR(b->worldPosition().x, 3.5f, 1e-4f);

  // Nothing moves it now: the body goes on its own velocity, not held where the node was.
  rb->setVelocity({1, 0});
  run(0.5);
  EXPECT_NEAR(body->GetPosition().x, 4.0f, 1e-3f);
  EXPECT_NEAR(b->worldPosition().x, 4.0f, 1e-3f);
}

TEST(NodeWorldChanges, EveryMoveCountsEvenWhileTheMatrixIsStale) {
  Node parent("parent");
  Node child("child");
  child.setLocalPosition(Vec2{1, 0});
  const uint64_t before = child.worldChanges();
  child.setLocalPosition(Vec2{2, 0});  // already stale: nothing asked for its matrix
  child.setLocalRotation(30);
  EXPECT_EQ(child.worldChanges(), before + 2);
  (void)child.worldMatrix();
  child.setLocalScale({2, 2});
  EXPECT_EQ(child.worldChanges(), before + 3);
}

// The sync skips what it knows stood still (the node's world, the body's settings, the layers)
// after quiet steps: each kind of change made then must still reach the body at once.
struct QuietChange {
  const char* name;
  void (*change)(Node& floorParent, Node& floor, Node& ball);
  bool ballFalls;  // else its Box2D body's gravity is turned (a sleeping ball stays asleep)
};

class ChangeAfterQuietSteps : public PhysicsTest, public testing::WithParamInterface<QuietChange> {};

TEST_P(ChangeAfterQuietSteps, ReachesTheBody) {
  Node* holder = engine.createNode("holder");
  Node* floor = engine.createNode("floor", holder);
  floor->addComponent<BoxCollider>()->setSize({1, 0.2f});
  Node* b = ball({0, 1}, 0.1f);
  run(2.0);  // at rest on the floor: a hundred quiet steps
  ASSERT_NEAR(b->worldPosition().y, 0.2f, 0.02f);
  GetParam().change(*holder, *floor, *b);
  run(0.5);
  if (GetParam().ballFalls) {
    EXPECT_LT(b->worldPosition().y, -0.5f);
    return;
  }
  const b2Body* body = engine.physics().box2d().GetBodyList();
  while (body && body->GetType() != b2_dynamicBody) body = body->GetNext();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetGravityScale(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsTest, ChangeAfterQuietSteps,
    testing::Values(
        QuietChange{"floorsParentMoved", [](Node& parent, Node&, Node&) { parent.setLocalPosition(Vec2{5, 0}); }, true},
        QuietChange{"floorsParentScaledToNothing", [](Node& parent, Node&, Node&) { parent.setLocalScale({0, 0}); }, true},
        QuietChange{"floorMovedToAnotherLayer", [](Node&, Node& floor, Node&) { floor.setLayer("UI"); }, true},
        QuietChange{"gravityTurnedBySetter",
                    [](Node&, Node&, Node& ball) { ball.getComponent<RigidBody>()->setGravityScale(-1); }, false},
        QuietChange{"gravityTurnedByFieldVisit",
                    [](Node&, Node&, Node& ball) {
                      std::string error;
                      ASSERT_TRUE(setField(*ball.getComponent<RigidBody>(), "gravityScale", "-1", error)) << error;
                    },
                    false}),
    [](const testing::TestParamInfo<QuietChange>& info) { return info.param.name; });

TEST_F(PhysicsTest, ASpinningBodyKeepsItsFixtures) {
  // Rebuilding fixtures would reset every contact of the body; rounding in a rotated node's
  // scale must not count as a change.
  Node* wheel = ball({0, 0}, 0.3f, "wheel");
  auto* rb = wheel->getComponent<RigidBody>();
  rb->setGravityScale(0);
  rb->setAngularDrag(0);
  rb->setAngularVelocity(250);
  engine.frame(kStep);
  b2Body* body = engine.physics().box2d().GetBodyList();
  ASSERT_NE(body, nullptr);
  body->GetFixtureList()->SetFriction(0.123f);  // a mark that a rebuilt fixture would not carry
  run(1.0);
  EXPECT_EQ(body->GetFixtureList()->GetFriction(), 0.123f);
  EXPECT_NEAR(rb->angularVelocity(), 250, 0.5f);
  EXPECT_GT(std::fabs(wheel->worldRotation()), 1.0f);
}

TEST_F(PhysicsTest, WriteBackIsInTheParentsSpace) {
  Node* parent = engine.createNode("level");
  parent->setLocalPosition(Vec2{1, 1});
  parent->setLocalScale({0.5f, 0.5f});
  Node* b = engine.createNode("ball", parent);
  b->addComponent<RigidBody>()->setGravityScale(0);
  b->getComponent<RigidBody>()->setVelocity({1, 0});
  b->addComponent<CircleCollider>()->setRadius(0.2f);
  run(1.0);
  EXPECT_NEAR(b->worldPosition().x, 2.0f, 1e-3f);
  EXPECT_NEAR(b->localPosition().x, 2.0f, 1e-3f);  // 1 m of world is 2 units of the half-scale parent
}

TEST_F(PhysicsTest, RemovedOrDisabledCollidersStopColliding) {
  Node* floor = ground({0, 0}, {2, 0.2f});
  Node* b = ball({0, 0.5f}, 0.1f);
  run(1.0);
  ASSERT_NEAR(b->worldPosition().y, 0.2f, 0.02f);
  floor->getComponent<BoxCollider>()->setEnabled(false);
  run(0.5);
  EXPECT_LT(b->worldPosition().y, -0.5f);
  EXPECT_EQ(engine.physics().overlapPoint({0, 0}), nullptr);

  b->destroy();
  engine.frame(kStep);
  engine.frame(kStep);
  int bodies = 0;
  for (b2Body* body = engine.physics().box2d().GetBodyList(); body; body = body->GetNext()) ++bodies;
  EXPECT_EQ(bodies, 0);  // the floor has no collider left either
}

// On its first contact, freezes whatever hit it and drops a new collider into the world: both
// are changes Box2D refuses while it steps.
class Freezer : public Component {
 public:
  ENGINE_COMPONENT(Freezer)
  void onCollisionBegin(const Collision& c) override {
    if (auto* rb = c.node->getComponent<RigidBody>()) rb->setBodyType(BodyType::Static);
    Node* extra = engine().createNode("extra");
    extra->setLocalPosition(Vec2{3, 0});
    extra->addComponent<CircleCollider>()->setRadius(0.3f);
    ++hits;
  }
  int hits = 0;
};

TEST_F(PhysicsTest, ChangesMadeInCallbacksApplyAfterTheStep) {
  Node* floor = ground({0, 0}, {2, 0.2f});
  auto* freezer = floor->addComponent<Freezer>();
  Node* b = ball({0, 1}, 0.1f);
  run(1.0);
  EXPECT_EQ(freezer->hits, 1);
  EXPECT_EQ(b->getComponent<RigidBody>()->bodyType(), BodyType::Static);
  EXPECT_NE(engine.physics().overlapPoint({3, 0}), nullptr);
  float y = b->worldPosition().y;
  run(0.5);
  EXPECT_EQ(b->worldPosition().y, y);
}

TEST_F(PhysicsTest, ForcesDragAndMass) {
  // A continuous force of 2 N on 0.5 kg with no gravity: a = 4 m/s², v = 4 after one second.
  Node* pushed = ball({0, 0}, 0.1f, "pushed");
  auto* rb = pushed->getComponent<RigidBody>();
  rb->setGravityScale(0);
  rb->setMass(0.5f);
  for (int i = 0; i < 50; ++i) {
    rb->addForce({2, 0});
    engine.frame(kStep);
  }
  EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-3f);
  EXPECT_NEAR(rb->mass(), 0.5f, 1e-6f);

  // Drag slows a moving body; without it the speed is kept.
  Node* dragged = ball({0, 5}, 0.1f, "dragged");
  auto* drb = dragged->getComponent<RigidBody>();
  drb->setGravityScale(0);
  drb->setLinearDrag(2);
  drb->setVelocity({3, 0});
  run(1.0);
  EXPECT_LT(drb->velocity().x, 1.0f);
  EXPECT_GT(drb->velocity().x, 0.0f);
  EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, BadValuesAreLoggedAndTheWorldGoesOn) {
  log::takeRecent();
  Node* lost = ball({NAN, 0}, 0.1f, "lost");
  Node* odd = ball({0, 0}, 0.1f, "odd");
  odd->getComponent<RigidBody>()->setMass(0);
  odd->getComponent<CircleCollider>()->setDensity(-3);
  odd->getComponent<CircleCollider>()->setFriction(NAN);
  run(0.5);
  std::string all;
  int densityLines = 0;
  for (const auto& line : log::takeRecent()) {
    all += line + "\n";
    densityLines += line.find("density") != std::string::npos;
  }
  EXPECT_EQ(densityLines, 1) << all;  // once, not once a step
  EXPECT_NE(all.find("physics.body: lost has a non-finite position"), std::string::npos) << all;
  EXPECT_NE(all.find("physics.body: odd: mass 0"), std::string::npos) << all;
  EXPECT_NE(all.find("physics.collider: odd CircleCollider: density"), std::string::npos) << all;
  EXPECT_NE(all.find("physics.collider: odd CircleCollider: friction"), std::string::npos) << all;
  EXPECT_NEAR(odd->getComponent<RigidBody>()->mass(), 1.0f, 1e-6f);
  EXPECT_LT(odd->worldPosition().y, -0.5f);  // still falls

  lost->setLocalPosition(Vec2{3, 0});
  run(0.5);
  EXPECT_LT(lost->worldPosition().y, -0.5f);
}

}  // namespace
}  // namespace engine
