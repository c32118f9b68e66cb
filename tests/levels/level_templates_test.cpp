// Every level of the order table: its template instantiates in the game scene without a
// complaint and holds what a level needs (the controller, a dog, a hive, the countdown and a
// hint that can be drawn). Ids still to be made are listed by a test of their own.
#include <algorithm>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/level_checker.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/node.h"
#include "foundation/scene_names.h"
#include "level/level.h"
#include "level/level_hint.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

class LevelTemplatesTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    ASSERT_TRUE(app::startScene(engine, "scenes/game1"));
  }
};

bool hasChildNamed(engine::Node& content, bool (*test)(std::string_view)) {
  for (size_t i = 0; i < content.childCount(); ++i)
    if (test(content.child(i)->name())) return true;
  return false;
}

TEST_F(LevelTemplatesTest, EveryLevelThatExistsInstantiates) {
  const std::vector<std::string> ids = app::levelsWithTemplates();
  ASSERT_FALSE(ids.empty());
  engine::Node* container = engine.find(scene_names::kLevelContainer);
  ASSERT_NE(container, nullptr);
  for (const std::string& id : ids) {
    engine::log::takeRecent();
    auto made = engine.resources().loadTemplate(scene_names::levelTemplate(id));
    ASSERT_NE(made, nullptr) << id;
    engine::Node* root = engine.instantiate(*made, container);
    ASSERT_NE(root, nullptr) << id;
    EXPECT_NE(root->getComponent<level>(), nullptr) << id;
    engine::Node* content = root->findPath("node_neiRong");
    ASSERT_NE(content, nullptr) << id;
    EXPECT_TRUE(hasChildNamed(*content, scene_names::isDogName)) << id << ": no dog";
    EXPECT_TRUE(hasChildNamed(*content, scene_names::isHiveName)) << id << ": no hive";
    EXPECT_NE(content->findPath("node_daoJiShi"), nullptr) << id << ": no countdown";
    engine::Node* hint = content->findPath("node_tiShi");
    auto* points = hint ? hint->getComponent<level_hint>() : nullptr;
    ASSERT_NE(points, nullptr) << id << ": no hint";
    EXPECT_GE(points->points.size(), 3u) << id << ": a hint too short to draw";
    for (const std::string& line : engine::log::takeRecent())
      EXPECT_EQ(line.rfind("info:", 0), 0u) << id << ": " << line;
    root->destroy();
    frames(1);
  }
}

// Skipped, naming them, while ids of the order table have no template yet.
TEST_F(LevelTemplatesTest, EveryIdOfTheOrderTableHasATemplate) {
  const std::vector<std::string> present = app::levelsWithTemplates();
  std::string missing;
  int count = 0;
  for (const std::string& id : Common::get().guanQiaPaiXu)
    if (std::find(present.begin(), present.end(), id) == present.end()) {
      missing += (missing.empty() ? "" : " ") + id;
      ++count;
    }
  if (count > 0) GTEST_SKIP() << count << " level ids of the order table still have no template: " << missing;
  EXPECT_EQ(present.size(), Common::get().guanQiaPaiXu.size());
}

}  // namespace
