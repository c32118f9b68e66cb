// The dog: skin and health on activation, the drawing-refusal ring, faces by health ratio, and
// the loss it reports once the stroke is down.
#include <string>

#include "actors/node_mao.h"
#include "engine/physics/colliders.h"
#include "engine/render/animator.h"
#include "foundation/player_data.h"
#include "level/level.h"
#include "level/node_game.h"
#include "tests/actors/actor_fixture.h"

namespace {

// The fixture builds by hand the surroundings a dog reports to: a node_game holding the two UI
// nodes, and a level on levelNode. Tests then write dqsyxlNum and EndDraw directly, step frames,
// and read the outcome from the animation state, gameOver and which UI nodes are active.
class DogTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // Must come before the spawn, because the dog takes its skin from this setting when it
    // activates.
    PlayerData::setDangQianXuanZePiFu("ndog_3");
    hud = engine.createNode("node_guanQiaUI", canvas);
    results = engine.createNode("node_jieSuan", canvas, false);
    gameRoot = game->addComponent<node_game>();
    gameRoot->node_guanQiaUI = hud;
    gameRoot->node_jieSuan = results;
    owner = levelNode->addComponent<level>();
    dogNode = spawn("prefab/actors/dog", {0, -500});
    dog = dogNode->getComponent<node_mao>();
    // Lets activation finish, since it restores full health and would overwrite a value set by a
    // test earlier.
    frames(1);
  }
  std::string face() const { return dog->node_dongHua ? dog->node_dongHua->currentState() : "none"; }

  engine::Node* hud = nullptr;
  engine::Node* results = nullptr;
  node_game* gameRoot = nullptr;
  level* owner = nullptr;
  engine::Node* dogNode = nullptr;
  node_mao* dog = nullptr;
};

// 4 / 10.0f rounds to about 0.400000006, just above 0.4 as a double, so health 4 still gets face 2
// while 3.9 gets face 3.
TEST(DogFace, TheFourTenthsEdgeIsComparedInDoublePrecision) {
  struct Case {
    float health;
    int face;
  } cases[] = {{10, 1}, {8.5f, 1}, {8, 2}, {6, 2}, {4, 2}, {3.9f, 3}, {3, 3}, {0.5f, 3}, {0, 3}};
  for (const Case& c : cases) EXPECT_EQ(node_mao::faceFor(c.health / 10.0f), c.face) << c.health;
}

TEST_F(DogTest, ActivationDressesTheDogInTheSelectedSkinAtFullHealth) {
  ASSERT_EQ(dogNode->childCount(), 1u);
  engine::Node* skin = dogNode->child(0);
  EXPECT_EQ(skin->name(), "ndog_3");
  EXPECT_EQ(skin->localPosition(), (engine::Vec3{0, -120, 0}));
  EXPECT_EQ(skin->localScale(), (engine::Vec2{100, 100}));
  EXPECT_EQ(face(), "ndog_3_1");

  // Hurt, then a new skin chosen and the dog activated again: fresh health, new skin only.
  dog->dqsyxlNum = 2;
  PlayerData::setDangQianXuanZePiFu("ndog_5");
  dogNode->setActive(false);
  dogNode->setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(dog->dqsyxlNum, 10);
  // A single child shows that the ndog_3 skin was removed, not left beneath the new one.
  ASSERT_EQ(dogNode->childCount(), 1u);
  EXPECT_EQ(dogNode->child(0)->name(), "ndog_5");
  EXPECT_EQ(face(), "ndog_5_1");
}

TEST_F(DogTest, ATriggerRingTenUnitsWiderThanTheBodyKeepsStrokesOff) {
  std::vector<engine::CircleCollider*> circles;
  dogNode->getComponentsInChildren(circles);
  ASSERT_EQ(circles.size(), 2u);
  // The checks rely on collider order: the solid body first, the trigger ring second.
  EXPECT_FALSE(circles[0]->isTrigger());
  EXPECT_TRUE(circles[1]->isTrigger());
  EXPECT_FLOAT_EQ(circles[1]->radius(), circles[0]->radius() + 10);
}

TEST_F(DogTest, FacesFollowTheHealthOnceTheStrokeIsDown) {
  // A ratio of 0.5 would give face 2, so staying on face 1 shows that EndDraw holds the change
  // back.
  dog->dqsyxlNum = 5;
  frames(2);
  EXPECT_EQ(face(), "ndog_3_1");  // still drawing: nothing changes
  owner->EndDraw = true;
  struct Case {
    float health;
    const char* face;
  } cases[] = {{9, "ndog_3_1"}, {8, "ndog_3_2"}, {6, "ndog_3_2"}, {4, "ndog_3_2"}, {3, "ndog_3_3"}};
  for (const Case& c : cases) {
    dog->dqsyxlNum = c.health;
    frames(1);
    EXPECT_EQ(face(), c.face) << c.health;
  }
}

TEST_F(DogTest, LossWaitsForTheStrokeAndIsReportedOnce) {
  dog->dqsyxlNum = 0;
  frames(5);
  EXPECT_FALSE(gameRoot->gameOver);
  EXPECT_TRUE(hud->activeSelf());
  owner->EndDraw = true;
  frames(1);
  EXPECT_TRUE(gameRoot->gameOver);
  EXPECT_FALSE(hud->activeSelf());
  // The results open 0.4 s later; with the game over the dog reports nothing again.
  seconds(0.5);
  EXPECT_TRUE(results->activeSelf());
  // Undoes the visible effects of the loss by hand; a second report would hide the hud again and
  // reopen the results within the 0.5 s wait.
  hud->setActive(true);
  results->setActive(false);
  seconds(0.5);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(results->activeSelf());
}

TEST_F(DogTest, NoLossWhileHealthRemainsOrWhenTheGameIsAlreadyOver) {
  owner->EndDraw = true;
  dog->dqsyxlNum = 0.5f;
  seconds(0.5);
  EXPECT_FALSE(gameRoot->gameOver);
  // Set before a frame can see the health of -3, so the dog meets a game that has already ended.
  gameRoot->gameOver = true;
  dog->dqsyxlNum = -3;
  seconds(0.5);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(results->activeSelf());
}

}  // namespace
