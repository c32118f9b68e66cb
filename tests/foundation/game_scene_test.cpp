// The game scene's names and the lookup rules on the real scene, the templates found by path,
// the actor name tests, and the vanish effect's life.
#include "app/front_end.h"
#include "audio/audio_controller.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/node.h"
#include "engine/render/label.h"
#include "engine/render/image.h"
#include "foundation/scene_names.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Starts the real game scene on top of the fresh world the base fixture prepares, then checks the
// loaded tree through engine lookups: nodes by path, nodes by bare name, templates by resource
// path, and one effect from its creation to its removal. The engine is a fixture member, so a test
// can change the scene without the next one seeing it. The actor name tests at the end need no
// scene and run without the fixture.
class GameSceneTest : public FoundationTest {
 protected:
  void SetUp() override {
    // The base step must come first: it registers the component types and sets up the data folder,
    // store and platform in which the scene then starts.
    FoundationTest::SetUp();
    // A fatal failure here makes gtest skip the test body, so the tests may use the scene's nodes
    // without checking again that it started.
    ASSERT_TRUE(app::startScene(engine, "scenes/game1"));
  }
};

TEST_F(GameSceneTest, EveryNamedNodeIsFoundByItsPath) {
  using namespace scene_names;
  for (const char* path : {kCanvas, kGame, kLevelContainer, kSharedBodies, kUi, kLevelHud, kLineError, kLevelTitle,
                           kVersionPopup, kEffects, kMoneyCounter, kAdBridge, kAudio, kAndroidBridge})
    EXPECT_NE(engine.find(path), nullptr) << path;
  EXPECT_NE(engine.find(kAudio)->getComponent<AudioController>(), nullptr);
  EXPECT_NE(engine.find(kLineError)->getComponent<engine::Image>(), nullptr);
  EXPECT_NE(engine.find(kLevelTitle)->getComponent<engine::Label>(), nullptr);
  engine::Node* canvas = engine.find(kCanvas);
  // The scale of 0.01 brings the 1080 by 1920 canvas down to 10.8 by 19.2 in its parent's units.
  EXPECT_FLOAT_EQ(canvas->localScale().x, 0.01f);
  EXPECT_EQ(canvas->rect().size, (engine::Vec2{1080, 1920}));
  for (const char* screen : {"node_zhuYe", "node_guanQiaXuanZe", "node_piFuShangDian", "node_huoDePiFu", "node_sheZhi",
                             "node_jieSuan"})
    EXPECT_NE(engine.find(std::string(kUi) + "/" + screen), nullptr) << screen;
}

TEST_F(GameSceneTest, HiddenHudStillYieldsItsErrorLineByPathButNotByName) {
  engine::Node* hud = engine.find(scene_names::kLevelHud);
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->activeInHierarchy());
  EXPECT_FALSE(engine.find(scene_names::kLineError)->activeSelf());
  EXPECT_EQ(engine.find("LineError"), nullptr);  // a single name finds active nodes only
  EXPECT_EQ(engine.find("node_guanQiaUI"), nullptr);
  // A path whose last part is missing gives null, not the nearest node that exists.
  EXPECT_EQ(engine.find("Canvas/node_ui/nothing_here"), nullptr);
  // This bare name does resolve, so the nulls for the two bare names above come from the nodes
  // being inactive.
  EXPECT_NE(engine.find("node_yinXiao"), nullptr);
}

TEST_F(GameSceneTest, TemplatesByResourcePath) {
  for (const char* path : {scene_names::kToastTemplate, scene_names::kCountdownTemplate,
                           scene_names::kVanishEffectTemplate})
    EXPECT_NE(engine.resources().loadTemplate(path), nullptr) << path;
  EXPECT_EQ(engine.resources().loadTemplate(scene_names::levelTemplate("no_such_level")), nullptr);
  EXPECT_EQ(scene_names::levelTemplate("1015"), "prefab/level/level_1015");
  EXPECT_EQ(scene_names::levelNodeName("1015"), "level_1015");
  EXPECT_EQ(scene_names::skinTemplate("ndog_1"), "prefab/renWu/ndog_1");
}

TEST_F(GameSceneTest, VanishEffectSwellsFadesAndGoes) {
  auto effect = engine.resources().loadTemplate(scene_names::kVanishEffectTemplate);
  ASSERT_NE(effect, nullptr);
  // The effect removes its own node, so the test holds a NodeRef, which turns false afterwards; a
  // plain pointer would dangle.
  engine::NodeRef puff(engine.instantiate(*effect, engine.find(scene_names::kEffects)));
  // Ten frames are about 0.17 s, still in the swelling part; the twenty further ones bring the
  // total to 0.5 s, by which time the node must be gone.
  frames(10);
  ASSERT_TRUE(puff);
  EXPECT_GT(puff->localScale().x, 1.f);
  frames(20);
  EXPECT_FALSE(puff);
}

TEST(SceneNames, ActorNameTestsAreCaseSensitiveSubstrings) {
  // Each near miss differs from a match only by case: "Mao" against "mao_2", and "mifengwo"
  // against "miFengWo". "node_mao" shows that the part may stand anywhere in the name.
  struct Case {
    const char* name;
    bool dog, hive, drawer;
  } cases[] = {{"mao_2", true, false, false},     {"node_mao", true, false, false},
               {"Mao", false, false, false},      {"shuiQiang_1", false, true, false},
               {"miFengWo", false, true, false},  {"mifengwo", false, false, false},
               {"LinesDrawer (1)", false, false, true}, {"node_bg", false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(scene_names::isDogName(c.name), c.dog) << c.name;
    EXPECT_EQ(scene_names::isHiveName(c.name), c.hive) << c.name;
    EXPECT_EQ(scene_names::isStrayDrawerName(c.name), c.drawer) << c.name;
  }
}

}  // namespace
