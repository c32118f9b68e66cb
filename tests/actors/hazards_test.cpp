// Spikes, the fist body and the connector: what each does to what touches it or to its own node.
#include <cmath>

#include "actors/Bee.h"
#include "actors/node_diCi.h"
#include "actors/node_mao.h"
#include "actors/node_miFeng.h"
#include "actors/node_quanTou_pengZhuangTi.h"
#include "actors/node_xian.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "foundation/player_data.h"
#include "tests/actors/actor_fixture.h"

namespace {

class HazardTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    PlayerData::setDangQianXuanZePiFu("ndog_1");
    ground = engine.createNode("ground", content);
    ground->setLocalPosition(engine::Vec2{0, -700});
    ground->addComponent<engine::BoxCollider>()->setSize({1080, 100});
  }
  // A dog let fall onto what lies below it, as after the stroke.
  engine::Node* fallingDog(engine::Vec2 at) {
    engine::Node* dog = spawn("prefab/actors/dog", at);
    dog->getComponent<engine::RigidBody>()->setBodyType(engine::BodyType::Dynamic);
    return dog;
  }
  float health(engine::Node* dog) const { return dog->getComponent<node_mao>()->dqsyxlNum; }
  engine::Node* ground = nullptr;
};

TEST_F(HazardTest, SpikesTakeTheDogsHealthAtOnceButNeverAgainOnceItIsGone) {
  spawn("prefab/actors/spikes", {0, -630});
  engine::Node* dog = fallingDog({0, -400});
  seconds(1);
  EXPECT_FLOAT_EQ(health(dog), 10 - 999);
  // Touching them again (bounced off, fallen back) finds a dog with no health left: no more.
  dog->getComponent<engine::RigidBody>()->setVelocity({0, 4});
  seconds(1.5);
  EXPECT_FLOAT_EQ(health(dog), 10 - 999);
}

TEST_F(HazardTest, ADogAtOrBelowNothingTakesNoSpikeDamage) {
  spawn("prefab/actors/spikes", {0, -630});
  for (float start : {0.0f, -3.0f}) {
    engine::Node* dog = fallingDog({start == 0 ? -300.0f : 300.0f, -400});
    frames(1);  // activation has restored full health: set the case up afterwards
    dog->getComponent<node_mao>()->dqsyxlNum = start;
    dog->setLocalPosition(engine::Vec2{0, -400});
    seconds(1);
    EXPECT_FLOAT_EQ(health(dog), start) << "a dog at " << start;
    dog->destroy();
    frames(1);
  }
}

TEST_F(HazardTest, ABeeAndADogOnTheSpikesAtOnceAreBothHurt) {
  spawn("prefab/actors/spikes", {0, -630});
  engine::Node* dog = fallingDog({-20, -540});
  // A bee hunting another dog far away, dropped on the spikes beside this one.
  engine::Node* elsewhere = engine.createNode("goal", content);
  elsewhere->setLocalPosition(engine::Vec2{0, -2000});
  engine::NodeRef bee = spawn("prefab/actors/bee", {45, -590});
  bee.get()->getComponent<Bee>()->node_muBiao = elsewhere;
  for (int i = 0; i < 30 && bee.get(); ++i) frames(1);
  EXPECT_EQ(bee.get(), nullptr) << "the bee should be dead";
  EXPECT_GT(effects->childCount(), 0u) << "a bee killed by spikes leaves a puff";
  seconds(0.5);
  EXPECT_LT(health(dog), 0);
}

TEST_F(HazardTest, AChasingBeeBouncesOffThemUnharmed) {
  spawn("prefab/actors/spikes", {0, -630});
  // It hunts a dog beyond the spikes and runs into them on its way.
  engine::Node* dog = spawn("prefab/actors/dog", {0, -2000});
  engine::NodeRef bee = spawn("prefab/actors/chasing_bee", {0, -580});
  bee.get()->getComponent<node_miFeng>()->node_muBiao = dog;
  frames(1);
  bee.get()->getComponent<engine::RigidBody>()->setVelocity({0, -2});
  bool bounced = false;
  for (int i = 0; i < 60 && bee.get(); ++i) {
    frames(1);
    if (bee.get()) bounced = bounced || bee.get()->getComponent<node_miFeng>()->zhuangDao;
  }
  ASSERT_NE(bee.get(), nullptr);
  EXPECT_TRUE(bounced) << "it should have met the spikes";
  EXPECT_EQ(bee.get()->getComponent<node_miFeng>()->yxpzcs, 5);
}

TEST_F(HazardTest, TheFistLeavesItsTwoDimensionalBodyToThePhysics) {
  engine::Node* fist = spawn("prefab/actors/fist", {-300, -600});
  ASSERT_NE(fist->getComponent<node_quanTou_pengZhuangTi>(), nullptr);
  auto* body = fist->getComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType(), engine::BodyType::Kinematic);
  body->setVelocity({3, 0});
  engine::Node* crate = engine.createNode("crate", content);
  crate->setLocalPosition(engine::Vec2{-150, -600});
  crate->addComponent<engine::RigidBody>();
  crate->addComponent<engine::BoxCollider>()->setSize({60, 60});
  seconds(1);
  // Still moving at the speed it was given, and it punched the crate along.
  EXPECT_NEAR(body->velocity().x, 3, 1e-4);
  EXPECT_GT(fist->worldPosition().x, -0.1f);
  EXPECT_GT(crate->worldPosition().x, 0.3f);
}

struct BarCase {
  engine::Vec3 start, end;
  float height, angle;
};

class ConnectorTest : public ActorTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ConnectorTest, HidesFirstThenSpansStartToEnd) {
  const BarCase& c = GetParam();
  engine::Node* bar = spawn("prefab/actors/connector", {0, 0}, canvas);
  auto* xian = bar->getComponent<node_xian>();
  xian->kaiShiPos = c.start;
  xian->jieSuPos = c.end;
  frames(1);
  EXPECT_FALSE(bar->activeSelf()) << "a connector hides itself before its first frame";
  bar->setActive(true);  // what an animation or a button would do
  frames(1);
  EXPECT_TRUE(bar->activeSelf()) << "it hides only once";
  EXPECT_FLOAT_EQ(bar->rect().size.x, 20);
  EXPECT_NEAR(bar->rect().size.y, c.height, 1e-3);
  EXPECT_NEAR(bar->localRotation(), c.angle, 1e-3);
  EXPECT_NEAR(bar->anchoredPosition().x, c.start.x, 1e-4);
  EXPECT_NEAR(bar->anchoredPosition().y, c.start.y, 1e-4);
  // Pivoted at its bottom edge, the bar's far end lands on the end point.
  const float a = bar->localRotation() * engine::kDegToRad;
  const engine::Vec2 tip{c.start.x - std::sin(a) * c.height, c.start.y + std::cos(a) * c.height};
  EXPECT_NEAR(tip.x, c.end.x, 1e-3);
  EXPECT_NEAR(tip.y, c.end.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Bars, ConnectorTest,
                         ::testing::Values(BarCase{{0, 0, 0}, {0, 100, 0}, 100, 0},
                                           BarCase{{0, 0, 0}, {0, 0, 0}, 0, 90},
                                           BarCase{{-50, 20, 0}, {50, 20, 0}, 100, 270},
                                           BarCase{{10, 10, 0}, {40, 50, 0}, 50, -36.8699f}));

}  // namespace
