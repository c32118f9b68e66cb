// The actors' physics as a player meets it: a hive of 15 bees against a dog on the ground, once
// with nothing in the way and once under a dome-shaped stroke.
#include <cmath>
#include <vector>

#include "actors/Bee.h"
#include "actors/node_mao.h"
#include "actors/node_miFengWo.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "foundation/player_data.h"
#include "tests/actors/actor_fixture.h"

namespace {

constexpr float kDomeRadius = 2.0f;
constexpr float kStrokeHalfWidth = 0.05f;  // the drawer's line width of 0.1
constexpr double kCountdown = 10.0;

class SwarmTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    PlayerData::setDangQianXuanZePiFu("ndog_1");
    engine::Node* ground = engine.createNode("ground", content);
    ground->setLocalPosition(engine::Vec2{0, -700});
    ground->addComponent<engine::BoxCollider>()->setSize({1080, 100});
    dog = spawn("prefab/actors/dog", {0, -590});
    hive = spawn("prefab/actors/hive", {-350, 600});
    auto* h = hive->getComponent<node_miFengWo>();
    h->node_muBiao = dog;
    h->ziDanShuLiang = 15;
  }
  // What the level does when the stroke ends: the dog falls free and the hive starts.
  void release() {
    auto* body = dog->getComponent<engine::RigidBody>();
    body->setBodyType(engine::BodyType::Dynamic);
    body->setMass(1);
    hive->getComponent<node_miFengWo>()->go = true;
  }
  // A stroke drawn as a semicircle over the dog, its ends on the ground, built the way a finished
  // stroke is: circles at the points and a thick chain through them on one dynamic body.
  engine::Node* drawDome(engine::Vec2 centre) {
    engine::Node* stroke = engine.createNode("Line");
    stroke->setLayer("Lines");
    auto* body = stroke->addComponent<engine::RigidBody>();
    body->setMass(1);
    auto* edge = stroke->addComponent<engine::EdgeCollider>();
    edge->setEdgeRadius(kStrokeHalfWidth);
    std::vector<engine::Vec2> points;
    constexpr int kSegments = 42;  // 0.15 units apart: inside the drawer's accepted spacing
    for (int i = 0; i <= kSegments; ++i) {
      const float a = engine::kPi * static_cast<float>(i) / kSegments;
      points.push_back(centre + engine::Vec2{std::cos(a), std::sin(a)} * kDomeRadius);
      auto* dot = stroke->addComponent<engine::CircleCollider>();
      dot->setOffset(points.back());
      dot->setRadius(kStrokeHalfWidth);
    }
    edge->setPoints(points);
    return stroke;
  }
  std::vector<Bee*> bees() const {
    std::vector<Bee*> out;
    content->getComponentsInChildren(out);
    return out;
  }
  float health() const { return dog->getComponent<node_mao>()->dqsyxlNum; }

  engine::Node* dog = nullptr;
  engine::Node* hive = nullptr;
};

TEST_F(SwarmTest, UncoveredDogIsStungToDeathBeforeTheCountdownEnds) {
  release();
  double t = 0;
  while (health() > 0 && t < kCountdown) {
    frames(1);
    t += kFrame;
  }
  EXPECT_LE(health(), 0) << "after " << t << " s";
  EXPECT_LT(t, kCountdown);
}

TEST_F(SwarmTest, DogUnderADomeSurvivesTheSwarmAndNoBeeGetsInside) {
  const engine::Vec2 groundTop{0, -6.5f};
  engine::Node* dome = drawDome(groundTop + engine::Vec2{0, kStrokeHalfWidth});
  release();
  int beesInside = 0;
  size_t mostBees = 0;
  float fastest = 0;
  for (double t = 0; t < kCountdown; t += kFrame) {
    frames(1);
    // The dome may be nudged: measure against where its centre is now.
    const engine::Vec2 centre = dome->localToWorld(groundTop + engine::Vec2{0, kStrokeHalfWidth});
    auto swarm = bees();
    mostBees = std::max(mostBees, swarm.size());
    for (Bee* bee : swarm) {
      const engine::Vec2 at = bee->node().worldPosition().xy();
      if (distance(at, centre) < kDomeRadius - kStrokeHalfWidth && at.y > centre.y) ++beesInside;
      fastest = std::fmax(fastest, bee->node().getComponent<engine::RigidBody>()->velocity().length());
    }
  }
  EXPECT_GT(health(), 0);
  EXPECT_EQ(beesInside, 0);
  EXPECT_EQ(mostBees, 15u);
  EXPECT_LE(fastest, Bee::kMaxSpeed + 0.5f) << "bees are flung, not flying";
  // The dome stays over the dog: the swarm leans on it but does not carry it off.
  EXPECT_LT(std::fabs(dome->worldPosition().x), 1.0f);
  EXPECT_LT(std::fabs(dome->worldRotation()), 10.0f);
  EXPECT_LT(distance(dog->worldPosition().xy(), {0, -5.9f}), 0.5f);
}

}  // namespace
