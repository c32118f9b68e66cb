// Kinematic bodies that move: one on its own velocity carries its node; one following a node
// that code moves takes the velocity of that motion, so what it meets is pushed, not overlapped.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 50;  // one physics step a frame

class KinematicMotionTest : public testing::Test {
 protected:
  Node* kinematicBox(const char* name, Vec2 at, bool follow) {
    Node* node = engine.createNode(name);
    node->setLocalPosition(at);
    node->addComponent<BoxCollider>()->setSize({2, 0.4f});
    auto* body = node->addComponent<RigidBody>();
    body->setBodyType(BodyType::Kinematic);
    body->setFollowNode(follow);
    return node;
  }
  Engine engine;
};

TEST_F(KinematicMotionTest, OnItsOwnVelocityItCarriesItsNode) {
  Node* node = kinematicBox("puncher", {0, 0}, false);
  node->getComponent<RigidBody>()->setVelocity({2, 0});
  for (int i = 0; i < 50; ++i) engine.frame(kFrame);
  EXPECT_NEAR(node->worldPosition().x, 2, 0.05f);
}

TEST_F(KinematicMotionTest, FollowingItsNodeItMovesWithTheVelocityOfThatMotion) {
  Node* lift = kinematicBox("lift", {0, 0}, true);
  Node* crate = engine.createNode("crate");
  crate->setLocalPosition(Vec2{0, 0.45f});
  crate->addComponent<BoxCollider>()->setSize({0.5f, 0.5f});
  crate->addComponent<RigidBody>();
  for (int i = 0; i < 10; ++i) engine.frame(kFrame);  // settled on the lift
  const float crateY = crate->worldPosition().y;
  for (int i = 0; i < 50; ++i) {
    lift->setWorldPosition(lift->worldPosition().xy() + Vec2{0, 0.02f});  // 1 unit a second, by hand
    engine.frame(kFrame);
  }
  EXPECT_NEAR(lift->getComponent<RigidBody>()->velocity().y, 1, 0.05f);
  EXPECT_NEAR(crate->worldPosition().y - crateY, 1, 0.05f) << "lifted along, not left in the lift";
  EXPECT_NEAR(lift->worldPosition().y, 1, 1e-4) << "the node leads; the body never moves it";
}

TEST_F(KinematicMotionTest, AQueryBetweenMoveAndStepLeavesTheFollowingBodyItsMotion) {
  // The drawing finger asks the world what is under it between frames: that sync must not make
  // the step's own sync think the body already went where its node is.
  Node* lift = kinematicBox("lift", {0, 0}, true);
  for (int i = 0; i < 5; ++i) engine.frame(kFrame);
  for (int i = 0; i < 25; ++i) {
    lift->setWorldPosition(lift->worldPosition().xy() + Vec2{0, 0.02f});
    engine.physics().overlapPoint({3, 3});
    engine.frame(kFrame);
  }
  EXPECT_NEAR(lift->getComponent<RigidBody>()->velocity().y, 1, 0.05f);
  EXPECT_NE(engine.physics().overlapPoint({0, 0.5f}), nullptr) << "its body went up with its node";
}

}  // namespace
}  // namespace engine
