// Bees are bullets only when they are fast, so nothing may slip through a stroke: bees at the
// fastest a bouncing bee reaches, and flung much faster, thrown at the thinnest stroke from many
// angles, all stay on their own side; so do chasing bees, which step straight onto their node at
// the fastest speed a template may give them. The stroke is a free body, as a drawn stroke is.
#include <cmath>
#include <vector>

#include "actors/Bee.h"
#include "actors/node_miFeng.h"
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

// A chasing bee is moved along its heading by its own speed every step, not by physics, and the
// solver has to push it back out of a stroke within the step. From every angle, with its launch on
// top, it must bounce off the thinnest stroke and never be seen on the far side: at the template's
// speed, the fastest a level uses, the ceiling, and above it (held at the ceiling, with a warning).
class ChasingBeeTunnelTest : public BeeTunnelTest {};

TEST_P(ChasingBeeTunnelTest, NoChasingBeeCrossesTheThinnestStrokeFromAnyAngle) {
  lay();
  const float speed = GetParam();
  std::vector<engine::NodeRef> bees;
  for (int degrees = 15; degrees <= 165; degrees += 10) {
    const float a = static_cast<float>(degrees) * engine::kDegToRad;
    const engine::Vec2 from{std::cos(a) * 60, std::sin(a) * 60};
    engine::Node* bee = spawn("prefab/actors/chasing_bee", from + engine::Vec2{static_cast<float>(degrees - 90) * 2, 0});
    auto* chaser = bee->getComponent<node_miFeng>();
    chaser->node_muBiao = target;
    chaser->movespeed = speed;
    bees.push_back(bee);
  }
  int seen = 0;
  for (int frame = 0; frame < 120; ++frame) {
    frames(1);
    for (const engine::NodeRef& ref : bees) {
      engine::Node* bee = ref.get();
      if (!bee) continue;
      ++seen;
      const float y = bee->worldPosition().y - stroke->worldPosition().y;
      EXPECT_GT(y, 0) << "a chasing bee at " << speed << " went through the stroke at frame " << frame;
    }
  }
  EXPECT_GT(seen, 100 * static_cast<int>(bees.size())) << "the bees must be there to be watched";
  const bool tooFast = speed > node_miFeng::kMaxAdvance * 100;
  EXPECT_EQ(logHas("is held at"), tooFast);
  if (engine::Node* bee = bees.front().get()) {
    EXPECT_FLOAT_EQ(bee->getComponent<node_miFeng>()->movespeed, tooFast ? node_miFeng::kMaxAdvance * 100 : speed);
  }
}

INSTANTIATE_TEST_SUITE_P(ChasingSpeeds, ChasingBeeTunnelTest, ::testing::Values(150.0f, 300.0f, 360.0f, 600.0f),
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
