// The bouncing bee: the launch it lets die down, its sting, the stroke hits it counts, and its
// death by spikes with the vanish puff.
#include <algorithm>

#include "actors/Bee.h"
#include "actors/node_mao.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "foundation/player_data.h"
#include "tests/actors/actor_fixture.h"

namespace {

// Adds to the actors' world the player settings that the sting checks run under, and helpers to
// place a bee or a wall and to count what a sting sets off.
class BeeTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    PlayerData::setDangQianXuanZePiFu("ndog_1");
    PlayerData::setShengYin(1);
    PlayerData::setZhenDong(1);
    // Drained last, so that vibrations() counts only what the test itself causes.
    engine::events::take();
  }
  Bee* bee(engine::Vec2 at, engine::Node* target) {
    engine::Node* node = spawn("prefab/actors/bee", at);
    Bee* b = node->getComponent<Bee>();
    // The target is set before any frame runs, so the bee's first update already has it.
    b->node_muBiao = target;
    return b;
  }
  // A static box 40 wide and 400 high around its position: at x = 150 its near face is at 130. The
  // layer is a parameter because it decides whether a hit costs the bee a life.
  engine::Node* block(const char* name, engine::Vec2 at, const char* layer) {
    engine::Node* node = engine.createNode(name, content);
    node->setLocalPosition(at);
    node->setLayer(layer);
    node->addComponent<engine::RigidBody>()->setBodyType(engine::BodyType::Static);
    node->addComponent<engine::BoxCollider>()->setSize({40, 400});
    return node;
  }
  // Finds a clip only while its source is still playing, so ask soon after the event; one that has
  // ended counts as not played.
  bool effectPlayed(const std::string& name) {
    auto* audio = engine.find("node_yinXiao")->getComponent<AudioController>();
    return std::any_of(audio->effectList.begin(), audio->effectList.end(), [&](const auto& source) {
      return source && source->isPlaying() && source->clip() && source->clip()->name() == name;
    });
  }
  // Takes the events of all kinds out of the queue, so a second call starts again from zero.
  int vibrations() {
    int n = 0;
    for (auto& e : engine::events::take()) n += e["kind"] == "vibrate";
    return n;
  }
};

TEST_F(BeeTest, StingsAnyDogItTouchesThenGoesWithoutAPuff) {
  engine::Node* target = engine.createNode("somewhere", content);
  target->setLocalPosition(engine::Vec2{400, 0});
  // Not the bee's target, but named as a dog: it is stung all the same.
  engine::Node* other = spawn("prefab/actors/dog", {200, 0});
  other->setName("big_mao_2");
  Bee* b = bee({0, 0}, target);
  // The dog's count starts at 10, so one sting of 2.5 must leave 7.5; a second would show as 5.
  b->shNum = 2.5f;
  engine::NodeRef beeNode = b->nodeRef();
  // The reference turns false once the node is destroyed, which ends the loop at the sting; 120
  // frames, two seconds, is the limit if none happens.
  for (int i = 0; i < 120 && beeNode; ++i) frames(1);
  EXPECT_FALSE(beeNode);
  EXPECT_FLOAT_EQ(other->getComponent<node_mao>()->dqsyxlNum, 7.5f);
  EXPECT_EQ(effects->childCount(), 0u);
  EXPECT_TRUE(effectPlayed("错误"));
  EXPECT_EQ(vibrations(), 1);
}

TEST_F(BeeTest, EachStrokeHitCostsALifeAndOtherBodiesCostNone) {
  // Far below and no bee's target here: its count of 10 at the end shows that the hits on the
  // walls stung nobody.
  engine::Node* dog = spawn("prefab/actors/dog", {0, -2000});
  struct Case {
    const char* layer;
    int livesLeft;
  } cases[] = {{"Lines", 4}, {"Default", 5}};
  for (const Case& c : cases) {
    engine::Node* wall = block("wall", {150, 0}, c.layer);
    engine::Node* lure = engine.createNode("lure", content);
    lure->setLocalPosition(engine::Vec2{400, 0});
    Bee* b = bee({0, 0}, lure);
    b->yxpzcs = 5;
    // A checked reference, since the bee may be destroyed during the frames and b would then
    // dangle.
    engine::Ref<Bee> ref(b);
    // Up to the first touch of the wall: one contact, one life at most.
    for (int i = 0; i < 36 && ref && ref->yxpzcs == 5; ++i) frames(1);
    ASSERT_TRUE(ref) << c.layer;
    EXPECT_EQ(ref->yxpzcs, c.livesLeft) << c.layer;
    // World units: the wall's face at 130 is 1.3 under the canvas scale of 0.01. The bound is
    // loose because in the "Default" case all 36 frames run and the bee may have bounced back.
    EXPECT_GT(ref->node().worldPosition().x, 0.5f) << c.layer << ": the bee reached the wall";
    ref->node().destroy();
    wall->destroy();
    lure->destroy();
    frames(1);
  }
  EXPECT_FLOAT_EQ(dog->getComponent<node_mao>()->dqsyxlNum, 10);
}

TEST_F(BeeTest, KilledBySpikesItLeavesAPuffWhereItWasAndMakesNoSound) {
  engine::Node* dog = spawn("prefab/actors/dog", {0, -2000});
  Bee* b = bee({120, 340}, dog);
  engine::NodeRef beeNode = b->nodeRef();
  frames(1);
  // Copied while the bee exists; the 5 units of tolerance below leave room for its movement in the
  // last two frames.
  const engine::Vec3 at = beeNode->localPosition();
  // No spikes are in the scene: setting the lives to zero stands for their kill.
  b->yxpzcs = 0;
  frames(2);  // at least one physics step
  EXPECT_FALSE(beeNode);
  ASSERT_EQ(effects->childCount(), 1u);
  EXPECT_EQ(effects->child(0)->getComponent("yanjiang_effect") != nullptr, true);
  EXPECT_NEAR(effects->child(0)->localPosition().x, at.x, 5);
  EXPECT_NEAR(effects->child(0)->localPosition().y, at.y, 5);
  EXPECT_FALSE(effectPlayed("错误"));
  EXPECT_EQ(vibrations(), 0);
}

TEST_F(BeeTest, AFlungBeeKeepsItsDragUntilItSlowsThenChases) {
  engine::Node* dog = spawn("prefab/actors/dog", {0, -2000});
  Bee* b = bee({0, 0}, dog);
  auto* body = b->node().getComponent<engine::RigidBody>();
  const float launchDrag = body->linearDrag();
  // Without drag in the template the later check for 0 would prove nothing.
  ASSERT_GT(launchDrag, 0);
  body->setVelocity({4, 0});
  frames(3);
  EXPECT_FLOAT_EQ(body->linearDrag(), launchDrag);
  EXPECT_GT(body->velocity().x, Bee::kSettleSpeed);
  // The drag brings it below the settling speed; from then on it heads for the dog.
  seconds(1.5);
  EXPECT_FLOAT_EQ(body->linearDrag(), 0);
  EXPECT_LT(body->velocity().y, 0);
  // The dog is straight below and a heading along x is 0 degrees, so the bee should face about
  // -90; 20 degrees allow for the way the fling carried it sideways.
  EXPECT_NEAR(b->node().worldRotation(), -90, 20);
  seconds(1);
  EXPECT_LE(body->velocity().length(), Bee::kMaxSpeed + 0.5f);
}

// The axis of length 2 shows that only its direction counts, the negative angle that the turn
// reverses, (3, 4, 0) that length is kept, and the zero axis that the vector comes back unchanged.
TEST(BeeRotateVector, TurnsAboutTheAxisByDegrees) {
  struct Case {
    engine::Vec3 v, axis;
    float angle;
    engine::Vec3 expected;
  } cases[] = {
      {{1, 0, 0}, {0, 0, 1}, 90, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 2}, -90, {0, -1, 0}},
      {{0, 1, 0}, {1, 0, 0}, 90, {0, 0, 1}},
      {{3, 4, 0}, {0, 0, 1}, 180, {-3, -4, 0}},
      {{1, 2, 3}, {0, 0, 0}, 45, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const engine::Vec3 r = Bee::RotateVector(c.v, c.axis, c.angle);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(r.z, c.expected.z, 1e-5f);
  }
}

}  // namespace
