// The shuttle: its back-and-forth, and a platform on it that pushes and carries for real.
#include <cmath>

#include "actors/Bee.h"
#include "actors/MoveUpDown.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "tests/actors/actor_fixture.h"

namespace {

class ShuttleTest : public ActorTest {
 protected:
  engine::Node* shuttle(engine::Vec2 at, engine::Vec2 velocity, float interval) {
    engine::Node* node = spawn("prefab/actors/shuttle", at);
    auto* move = node->getComponent<MoveUpDown>();
    move->velocity = velocity;
    move->interval = interval;
    return node;
  }
  // A free plank of the stroke's make, 2 units long.
  engine::Node* plank(engine::Vec2 at) {
    engine::Node* node = engine.createNode("Line", content);
    node->setLayer("Lines");
    node->setLocalPosition(at);
    node->addComponent<engine::RigidBody>()->setMass(0.5f);
    node->addComponent<engine::BoxCollider>()->setSize({200, 10});
    return node;
  }
};

TEST_F(ShuttleTest, MovesAtItsVelocityAndReversesEveryInterval) {
  engine::Node* node = shuttle({0, 0}, {2, 0}, 0.75f);
  const float x0 = node->worldPosition().x;
  seconds(0.75);
  EXPECT_NEAR(node->worldPosition().x - x0, 1.5f, 0.05f);
  seconds(0.75);
  EXPECT_NEAR(node->worldPosition().x - x0, 0.0f, 0.07f);
  seconds(0.75);
  EXPECT_NEAR(node->worldPosition().x - x0, 1.5f, 0.1f);
  seconds(0.75);
  EXPECT_NEAR(node->worldPosition().x - x0, 0.0f, 0.15f);
}

TEST_F(ShuttleTest, ColliderWithoutABodyGetsOneThatFollowsTheNode) {
  engine::Node* node = engine.createNode("lift", content);
  node->addComponent<engine::BoxCollider>()->setSize({200, 40});
  engine::Node* rail = engine.createNode("rail", node);
  rail->addComponent<engine::BoxCollider>()->setSize({40, 40});
  node->addComponent<MoveUpDown>();
  for (engine::Node* n : {node, rail}) {
    auto* body = n->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr) << n->name();
    EXPECT_EQ(body->bodyType(), engine::BodyType::Kinematic) << n->name();
    EXPECT_TRUE(body->followNode()) << n->name();
  }
}

TEST_F(ShuttleTest, AStrokeRestingOnARisingPlatformRidesUpWithIt) {
  shuttle({0, -300}, {0, 1}, 1.5f);
  engine::Node* stroke = plank({0, -270});
  seconds(0.3);  // settled on the platform
  const float y0 = stroke->worldPosition().y;
  seconds(1.0);
  EXPECT_NEAR(stroke->worldPosition().y - y0, 1.0f, 0.1f) << "carried up, not left behind or flung";
  seconds(1.2);  // the platform turned at 1.5 s: the stroke sinks with it instead of hovering
  EXPECT_NEAR(stroke->worldPosition().y - y0, 0.2f, 0.1f);
}

TEST_F(ShuttleTest, APlatformSweepsABeeAsideRatherThanPassingThroughIt) {
  shuttle({-300, 0}, {3, 0}, 5.0f);
  // A bee with no dog to hunt hovers where it is.
  engine::Node* bee = spawn("prefab/actors/bee", {0, 0});
  engine::Node* platform = content->findChild("pingTai_yiDong");
  float deepest = 0;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    const engine::Vec2 d = bee->worldPosition().xy() - platform->worldPosition().xy();
    // How far the bee (radius 0.18) is inside the platform's box (2.4 × 0.4), if at all.
    if (std::fabs(d.y) < 0.2f + 0.18f) deepest = std::fmax(deepest, 1.2f + 0.18f - std::fabs(d.x));
  }
  EXPECT_LT(deepest, 0.08f) << "only contact slop, never into the platform";
  EXPECT_GT(bee->worldPosition().x, platform->worldPosition().x + 1.2f) << "pushed ahead of the platform";
}

}  // namespace
