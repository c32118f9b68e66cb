// Bees are bullets only when they are fast, so nothing may slip through a stroke: bees at the
// fastest a chasing bee reaches, and flung much faster, thrown at the thinnest stroke from many
// angles, all stay on their own side. The stroke is a free body, as a drawn stroke is.
#include <cmath>
#include <vector>

#include "actors/Bee.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "tests/actors/actor_fixture.h"

namespace {

constexpr float kThinnestHalfWidth = 0.05f;  // the drawer's line of width 0.1

class BeeTunnelTest : public ActorTest, public ::testing::WithParamInterface<float> {
 protected:
  // A straight stroke along x through the origin of the content node, built as a drawn stroke is:
  // a thick chain and a circle per point on one free body, heavy enough to stand still.
  void lay() {
    stroke = engine.createNode("Line", content);
    stroke->setLayer("Lines");
    auto* body = stroke->addComponent<engine::RigidBody>();
    body->setMass(50);
    body->setGravityScale(0);
    body->setFreezeRotation(true);
    std::vector<engine::Vec2> points;
    for (float x = -300; x <= 300.1f; x += 12) {
      points.push_back({x, 0});
      auto* dot = stroke->addComponent<engine::CircleCollider>();
      dot->setOffset(points.back());
      dot->setRadius(kThinnestHalfWidth * 100);
    }
    auto* edge = stroke->addComponent<engine::EdgeCollider>();
    edge->setEdgeRadius(kThinnestHalfWidth * 100);
    edge->setPoints(points);
    target = engine.createNode("goal", content);
    target->setLocalPosition(engine::Vec2{0, -150});
  }

  engine::Node* stroke = nullptr;
  engine::Node* target = nullptr;
};

TEST_P(BeeTunnelTest, NoBeeCrossesTheThinnestStrokeFromAnyAngle) {
  lay();
  const float speed = GetParam();
  std::vector<engine::Node*> bees;
  // From 15° to 165° above the stroke, each aimed at the point of the stroke below its start,
  // a hunted goal waiting on the far side.
  for (int degrees = 15; degrees <= 165; degrees += 10) {
    const float a = static_cast<float>(degrees) * engine::kDegToRad;
    const engine::Vec2 from{std::cos(a) * 60, std::sin(a) * 60};
    engine::Node* bee = spawn("prefab/actors/bee", from + engine::Vec2{static_cast<float>(degrees - 90) * 2, 0});
    bee->getComponent<Bee>()->node_muBiao = target;
    bee->getComponent<engine::RigidBody>()->setVelocity(engine::Vec2{-std::cos(a), -std::sin(a)} * speed);
    bees.push_back(bee);
  }
  frames(90);
  for (engine::Node* bee : bees) {
    const float y = bee->worldPosition().y - stroke->worldPosition().y;
    EXPECT_GT(y, 0) << "a bee at " << speed << " units/s went through the stroke";
  }
}

// The fastest a chasing bee gets inside one step (capped speed, the full pull and a slide on top),
// twice that, and a bee flung hard by a collision.
INSTANTIATE_TEST_SUITE_P(Speeds, BeeTunnelTest, ::testing::Values(8.6f, 17.0f, 40.0f),
                         [](const auto& info) { return "speed_" + std::to_string(static_cast<int>(info.param)); });

TEST_F(BeeTunnelTest, OnlyAFastBeeIsABullet) {
  lay();
  engine::Node* slow = spawn("prefab/actors/bee", {-200, 200});
  engine::Node* fast = spawn("prefab/actors/bee", {200, 200});
  slow->getComponent<Bee>()->node_muBiao = target;
  fast->getComponent<Bee>()->node_muBiao = target;
  fast->getComponent<engine::RigidBody>()->setVelocity({0, 30});
  frames(2);
  EXPECT_FALSE(slow->getComponent<engine::RigidBody>()->bullet());
  EXPECT_TRUE(fast->getComponent<engine::RigidBody>()->bullet());
}

}  // namespace
