// The follower, steered by a held finger across a level with a wall in the way.
#include <cmath>

#include "actors/Move.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/colliders.h"
#include "tests/actors/actor_fixture.h"

namespace {

class FollowerTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    engine::Node* ground = engine.createNode("ground", content);
    ground->setLocalPosition(engine::Vec2{0, -730});
    ground->addComponent<engine::BoxCollider>()->setSize({1080, 460});
    // A wall from the ground up to y = 300 (canvas units), between the follower and the goal.
    engine::Node* wall = engine.createNode("wall", content);
    wall->setLocalPosition(engine::Vec2{0, -100});
    wall->addComponent<engine::BoxCollider>()->setSize({60, 800});
    follower = spawn("prefab/actors/follower", {-300, -300});
  }
  void hold(engine::Vec2 world) { engine.input().pointerDown(engine.camera().worldToScreen(world)); }
  // How far the follower's centre is from the wall's box, world units.
  float gapToWall() const {
    const engine::Vec2 p = follower->worldPosition().xy();
    const float dx = std::fmax(std::fabs(p.x) - 0.3f, 0.f);
    const float dy = std::fmax(std::fmax(-5.0f - p.y, 0.f), p.y - 3.0f);
    return std::hypot(dx, dy);
  }
  engine::Node* follower = nullptr;
};

TEST_F(FollowerTest, WalksRoundTheWallToTheHeldFingerNeverThroughIt) {
  frames(1);
  hold({3, -3});
  float closest = 1e9f;
  for (int i = 0; i < 60 * 6; ++i) {
    frames(1);
    closest = std::fmin(closest, gapToWall());
  }
  EXPECT_LT(distance(follower->worldPosition().xy(), {3, -3}), 0.2f);
  EXPECT_GT(closest, 0.3f) << "the follower's body (0.36) came into the wall";
}

TEST_F(FollowerTest, LiftingTheFingerKeepsTheLastDestination) {
  frames(1);
  hold({3, -3});
  frames(3);
  engine.input().pointerUp();
  seconds(6);
  EXPECT_LT(distance(follower->worldPosition().xy(), {3, -3}), 0.2f);
}

TEST_F(FollowerTest, WithoutAFingerItStaysPut) {
  const engine::Vec2 start = follower->worldPosition().xy();
  seconds(1);
  EXPECT_LT(distance(follower->worldPosition().xy(), start), 0.05f);
  EXPECT_FALSE(follower->getComponent<engine::NavAgent>()->hasDestination());
}

}  // namespace
