// The level controller: what the set-up collects and switches off, the entry step (id, unlock,
// title, analytics) and the release when the stroke ends.
#include "actors/node_miFengWo.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/label.h"
#include "level/node_daoJiShi.h"
#include "tests/level/level_play_fixture.h"

namespace {

// The whole text after the first underscore has to be a number. "level_12a" therefore fails on its
// tail, and "level_x_3" fails because the search does not go on to the second underscore.
TEST(LevelId, TheIntegerAfterTheFirstUnderscore) {
  struct Case {
    const char* name;
    bool ok;
    int id;
  } cases[] = {{"level_1015", true, 1015}, {"level_2", true, 2}, {"level", false, 0}, {"level_", false, 0},
               {"level_12a", false, 0}, {"level_x_3", false, 0}};
  for (const Case& c : cases) {
    int id = 0;
    EXPECT_EQ(level::parseId(c.name, id), c.ok) << c.name;
    EXPECT_EQ(id, c.id) << c.name;  // untouched when there is no id
  }
}

class LevelTest : public LevelPlayTest {
 protected:
  // An empty reference becomes "<gone>", so a destroyed node shows up as a mismatch in the
  // comparison instead of a null dereference.
  std::vector<std::string> names(const std::vector<engine::NodeRef>& nodes) {
    std::vector<std::string> out;
    for (const engine::NodeRef& n : nodes) out.push_back(n ? n->name() : "<gone>");
    return out;
  }
  // Filters the analytics events down to designEvent calls, so other analytics traffic cannot
  // upset the exact list comparisons.
  std::vector<std::string> designEvents() {
    std::vector<std::string> out;
    for (auto& e : takeEvents("analytics"))
      if (e["call"] == "designEvent") out.push_back(e["name"]);
    return out;
  }
};

TEST_F(LevelTest, SetUpCollectsActorsByNamePartsAndPinsTheDogs) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(names(l->node_mao), (std::vector<std::string>{"mao_2", "big_mao"}));  // "Mao" is no dog
  EXPECT_EQ(names(l->node_miFengWo), (std::vector<std::string>{"miFengWo_shuiQiang"}));
  // The dogs are held Static while the player draws. Mass and gravity scale are already set by
  // then, ready for the release to turn the bodies Dynamic.
  for (const engine::NodeRef& dog : l->node_mao) {
    auto* body = dog->getComponent<engine::RigidBody>();
    EXPECT_EQ(body->bodyType(), engine::BodyType::Static);
    EXPECT_FALSE(body->useAutoMass());
    EXPECT_FLOAT_EQ(body->gravityScale(), 1);
  }
  // The attempt starts with a full gauge: the ink left equals the level's budget.
  EXPECT_FLOAT_EQ(l->dqsyylNum, l->csylNum);
  engine::Node* inside = content(l);
  EXPECT_EQ(inside->findChild("LinesDrawer_left"), nullptr);
  EXPECT_EQ(l->node().findChild("node_bg"), nullptr);
  EXPECT_EQ(l->node_tiShi, inside->findChild("node_tiShi"));
  EXPECT_EQ(l->node_spring->getComponent<engine::Animator>()->currentState(), "spring_1_1");
  // Of the two shared bodies just one is switched off; the other must stay on, which shows the
  // set-up picks them singly.
  EXPECT_FALSE(engine.find("Canvas/node_game/pengzhuang/shared_b")->activeSelf());
  EXPECT_TRUE(engine.find("Canvas/node_game/pengzhuang/shared_a")->activeSelf());
  // The placeholder gave way to the shared countdown, which kept its name and length only: its
  // place is the shared template's, not where the placeholder stood (300, 700).
  engine::Node* countdown = inside->findChild("node_daoJiShi");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(l->node_daoJiShi, countdown);
  EXPECT_NE(countdown->findChild("txtTimer"), nullptr);
  EXPECT_EQ(countdown->localPosition(), (engine::Vec3{380, 500, 0}));
  // The countdown is appended as the last child, not put into the placeholder's old slot.
  EXPECT_EQ(inside->child(inside->childCount() - 1), countdown);
  EXPECT_FLOAT_EQ(countdown->getComponent<node_daoJiShi>()->second, 10);
  EXPECT_EQ(countdown->findChild("txtTimer")->getComponent<engine::Label>()->text, "10");
  EXPECT_EQ(inside->childCount(), 8u);  // the stray drawer and the placeholder are gone
}

// The number shown is the id's index in the order table plus one. With {"1", "7", "3"}, level 7
// has index 1, giving "Level 2" and "002"; an id missing from the table gives 0. The unlock list
// gains a comma only when it already holds an entry, and a repeated entry adds nothing.
TEST_F(LevelTest, EntryUnlocksNamesAndReportsByPositionInTheOrderTable) {
  struct Case {
    std::vector<std::string> order;
    std::string stored, storedAfter, title, event;
  } cases[] = {
      {{"1", "2"}, "", "7", "Level 0", "jinRuDi_000_Guan"},
      {{"1", "7", "3"}, "1", "1,7", "Level 2", "jinRuDi_002_Guan"},
      {{"1", "7", "3"}, "1,7", "1,7", "Level 2", "jinRuDi_002_Guan"},  // entered before: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " " + c.stored);
    Common::get().guanQiaPaiXu = c.order;
    PlayerData::setYiJieSuoGuanQia(c.stored);
    // Throws away events recorded so far, so the check below sees this entry's alone.
    takeEvents("analytics");
    level* l = enter("7");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->ID, 7);
    EXPECT_EQ(PlayerData::getYiJieSuoGuanQia(), c.storedAfter);
    EXPECT_EQ(engine.find(scene_names::kLevelTitle)->getComponent<engine::Label>()->text, c.title);
    EXPECT_EQ(designEvents(), (std::vector<std::string>{c.event}));
    // The old level must go, with a frame to finish its destruction, before the next case enters
    // the same level again.
    Global::destroyAllChildren(engine.find("Canvas/node_game/node_level"));
    frames(1);
  }
}

// On the editor host the report is left out, but the unlock is still stored.
TEST_F(LevelTest, NoEntryReportOnTheDevelopmentHost) {
  engine::platform::setEditor(true);
  ASSERT_NE(enter("7"), nullptr);
  EXPECT_TRUE(designEvents().empty());
  EXPECT_EQ(PlayerData::getYiJieSuoGuanQia(), "7");
}

TEST_F(LevelTest, ReleaseFreesTheDogsStartsHivesCountdownAndSpringAndDropsTheHint) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  // Taken before the release and read before another frame runs: the hint is then only marked for
  // destruction, so the raw pointer can still be asked.
  engine::Node* hint = l->node_tiShi.get();
  l->jieShuHuaXian();
  EXPECT_TRUE(l->EndDraw);
  for (const engine::NodeRef& dog : l->node_mao)
    EXPECT_EQ(dog->getComponent<engine::RigidBody>()->bodyType(), engine::BodyType::Dynamic);
  EXPECT_TRUE(l->node_miFengWo[0]->getComponent<node_miFengWo>()->go);
  EXPECT_EQ(l->node_spring->getComponent<engine::Animator>()->currentState(), "spring_1_2");
  EXPECT_TRUE(hint->destroyPending());
  EXPECT_EQ(vibrations(200), 1);
  // Slightly over one second, so the first tick has surely passed and 10 has become 9.
  runSeconds(1.01);
  EXPECT_EQ(l->node_daoJiShi->findChild("txtTimer")->getComponent<engine::Label>()->text, "9");
}

}  // namespace
