// The chasing bee: its launch and growth, its hunt before any stroke, the bounce and recoil, the
// lives strokes take, its sting and the puff it leaves unless the level is decided.
#include <cmath>

#include "actors/node_mao.h"
#include "actors/node_miFeng.h"
#include "engine/core/events.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "foundation/player_data.h"
#include "level/node_game.h"
#include "tests/actors/actor_fixture.h"

namespace {

// Puts a node_game on the game node, so that a test can declare the level decided through
// gameRoot.
class ChasingBeeTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    PlayerData::setDangQianXuanZePiFu("ndog_1");
    PlayerData::setZhenDong(1);
    gameRoot = game->addComponent<node_game>();
    engine::events::take();
  }
  // A bee from the template, past its first frame (launched, starting to grow).
  node_miFeng* bee(engine::Vec2 at, engine::Node* target) {
    engine::Node* node = spawn("prefab/actors/chasing_bee", at);
    auto* b = node->getComponent<node_miFeng>();
    // The target must be there before the frame below, which also gives the launch velocity. A
    // test that wants another velocity therefore sets it after this helper returns.
    b->node_muBiao = target;
    frames(1);
    return b;
  }
  // A collider without a rigid body of its own. With x = 150 and width 40 the side facing a bee at
  // the origin is at 130.
  engine::Node* block(engine::Vec2 at, engine::Vec2 size, const char* layer) {
    engine::Node* node = engine.createNode("block", content);
    node->setLocalPosition(at);
    node->setLayer(layer);
    node->addComponent<engine::BoxCollider>()->setSize(size);
    return node;
  }
  int vibrations() {
    int n = 0;
    // Only pulses of 100 ms count; the call empties the queue of other events as well.
    for (auto& e : engine::events::take()) n += e["kind"] == "vibrate" && e["ms"] == 100;
    return n;
  }
  node_game* gameRoot = nullptr;
};

// With a unit normal the mirror is v - 2(v·n)n: for (1, -1) and (0, 1) the product is -1, giving
// (1, 1). Turning the normal round changes two signs that cancel out.
TEST(ChasingBeeBounce, MirrorsTheLastVelocityKeepingItsSpeed) {
  struct Case {
    engine::Vec2 v, n, expected;
  } cases[] = {
      {{3, 0}, {-1, 0}, {-3, 0}},   // head on
      {{1, -1}, {0, 1}, {1, 1}},    // a glancing blow off a floor
      {{1, -1}, {0, -1}, {1, 1}},   // the normal's sign does not matter
      {{0, 0}, {0, 1}, {0, 0}},     // no velocity, nothing to mirror
  };
  for (const Case& c : cases) {
    const engine::Vec2 r = node_miFeng::bounce(c.v, c.n);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5);
  }
}

TEST_F(ChasingBeeTest, PopsInAndIsLaunchedDiagonallyInTheLevelsUnits) {
  // Far enough away that the bee cannot arrive during the 17 frames of this test.
  engine::Node* far = engine.createNode("far", content);
  far->setLocalPosition(engine::Vec2{5000, 5000});
  node_miFeng* b = bee({0, 0}, far);
  EXPECT_FLOAT_EQ(b->node().localScale().x, 0);
  const engine::Vec2 v = b->node().getComponent<engine::RigidBody>()->velocity();
  EXPECT_NEAR(v.x, 1.6f, 1e-4);  // 160 canvas units a second under a canvas of scale 0.01
  EXPECT_NEAR(v.y, 1.6f, 1e-4);
  frames(1);
  EXPECT_GT(b->node().localScale().x, 0);
  EXPECT_LT(b->node().localScale().x, 1);
  // 15 more frames: growth has to be complete about 0.27 s after the first frame.
  seconds(0.25);
  EXPECT_FLOAT_EQ(b->node().localScale().x, 1);
}

TEST_F(ChasingBeeTest, HuntsBeforeAnyStrokeAndStingsItsDogWithAPuff) {
  engine::Node* dog = spawn("prefab/actors/dog", {300, 0});  // static, as while the player draws
  engine::NodeRef b = &bee({-300, 0}, dog)->node();
  // At most four seconds for the 600 units between them; the loop ends early when the sting
  // removes the bee and the reference becomes null.
  for (int i = 0; i < 240 && b.get(); ++i) frames(1);
  EXPECT_EQ(b.get(), nullptr);
  // One sting takes 1 from the starting 10.
  EXPECT_FLOAT_EQ(dog->getComponent<node_mao>()->dqsyxlNum, 9);
  EXPECT_EQ(vibrations(), 1);
  EXPECT_EQ(effects->childCount(), 1u) << "the game is not over: a puff where it stung";
}

TEST_F(ChasingBeeTest, NoPuffOnceTheLevelIsDecided) {
  engine::Node* dog = spawn("prefab/actors/dog", {300, 0});
  engine::NodeRef b = &bee({-300, 0}, dog)->node();
  // The layout is that of the test before, so this flag alone accounts for the missing puff. It is
  // set after the bee's first frame and before it can reach the dog.
  gameRoot->gameOver = true;
  for (int i = 0; i < 240 && b.get(); ++i) frames(1);
  EXPECT_EQ(b.get(), nullptr);
  EXPECT_EQ(effects->childCount(), 0u);
}

TEST_F(ChasingBeeTest, BouncesOffAWallRecoilsAndKeepsItsLives) {
  engine::Node* dog = spawn("prefab/actors/dog", {600, 0});
  block({150, 0}, {40, 600}, "Default");
  node_miFeng* b = bee({0, 0}, dog);
  auto* body = b->node().getComponent<engine::RigidBody>();
  // Replaces the diagonal launch, so that the bee meets the wall almost head on.
  body->setVelocity({2, 0});
  int stepsToHit = 0;
  float speedBefore = 0;
  while (!b->zhuangDao && stepsToHit < 120) {
    // Read before each frame, so after the loop it holds the speed just before the hit, the one
    // the bounce has to keep.
    speedBefore = body->velocity().length();
    frames(1);
    ++stepsToHit;
  }
  ASSERT_TRUE(b->zhuangDao) << "never hit the wall";
  EXPECT_LT(body->velocity().x, 0) << "mirrored off the wall";
  EXPECT_NEAR(body->velocity().length(), speedBefore, 0.05f) << "at the speed it came";
  EXPECT_EQ(b->yxpzcs, 5) << "walls cost no life";
  // 24 frames, 0.4 s, fall within the recoil; the 9 after them bring the time to 0.55 s, past its
  // end at 0.48 s.
  seconds(0.4);
  EXPECT_TRUE(b->zhuangDao) << "still recoiling";
  seconds(0.15);
  EXPECT_FALSE(b->zhuangDao) << "the recoil lasts 0.48 s";
}

TEST_F(ChasingBeeTest, TheLastStrokeHitRemovesItAtTheNextStepWithAPuff) {
  engine::Node* dog = spawn("prefab/actors/dog", {600, 0});
  block({150, 0}, {40, 600}, "Lines");
  node_miFeng* b = bee({0, 0}, dog);
  // One life left, so the first touch of the stroke brings it to zero. The wall stands between bee
  // and dog, and the dog's untouched 10 shows that the bee did not end by stinging.
  b->yxpzcs = 1;
  engine::NodeRef node = &b->node();
  for (int i = 0; i < 120 && node.get(); ++i) frames(1);
  EXPECT_EQ(node.get(), nullptr);
  EXPECT_FLOAT_EQ(dog->getComponent<node_mao>()->dqsyxlNum, 10);
  EXPECT_EQ(effects->childCount(), 1u);
}

TEST_F(ChasingBeeTest, ARecoilingBeeTouchingItsDogDoesNotSting) {
  engine::Node* dog = spawn("prefab/actors/dog", {150, 0});
  node_miFeng* b = bee({0, 0}, dog);
  b->zhuangDao = true;  // as if it had just bounced
  b->node().getComponent<engine::RigidBody>()->setVelocity({3, 0});
  // 20 frames are about 0.33 s, less than a recoil lasts. At 3 world units a second the bee can
  // cover some 100 canvas units of the 150 to the dog's centre.
  frames(20);
  EXPECT_FLOAT_EQ(dog->getComponent<node_mao>()->dqsyxlNum, 10);
  EXPECT_TRUE(b->node().activeInHierarchy());
}

TEST_F(ChasingBeeTest, TwoChasingBeesIgnoreEachOther) {
  engine::Node* dog = spawn("prefab/actors/dog", {0, -3000});
  node_miFeng* a = bee({-60, 0}, dog);
  node_miFeng* c = bee({60, 0}, dog);
  // With no advance of their own the bees are moved by the velocities below, not by steps towards
  // the dog.
  a->movespeed = c->movespeed = 0;
  a->node().getComponent<engine::RigidBody>()->setVelocity({1, 0});
  c->node().getComponent<engine::RigidBody>()->setVelocity({-1, 0});
  // They start about 120 canvas units apart, 1.2 in the world, and close at 2 a second, so their
  // centres meet after some 36 frames; 40 take them past that point.
  frames(40);
  EXPECT_FALSE(a->zhuangDao);
  EXPECT_FALSE(c->zhuangDao);
  EXPECT_EQ(a->yxpzcs, 5);
}

TEST_F(ChasingBeeTest, InsideItsRangeItStopsAdvancingButKeepsFacingTheDog) {
  engine::Node* dog = spawn("prefab/actors/dog", {100, 100});
  node_miFeng* b = bee({0, 0}, dog);
  // The dog is about 141 units away, well inside 500. Setting the range to 0 later puts the same
  // dog out of range, and the bee steps on.
  b->attackrange = 500;
  b->node().getComponent<engine::RigidBody>()->setVelocity({0, 0});  // no launch drift
  frames(3);
  EXPECT_NEAR(b->node().localPosition().x, 0, 1e-3);
  // The dog is as far up as it is to the right, hence 45 degrees.
  EXPECT_NEAR(b->node().localRotation(), 45, 1e-3);
  b->attackrange = 0;
  frames(3);
  EXPECT_GT(b->node().localPosition().x, 1) << "out of range it steps towards the dog";
}

}  // namespace
