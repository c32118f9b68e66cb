// The scene-tree lookup rules the game relies on.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

// Name lookups, child lookups, transforms and component lookups are checked on one small tree that
// is rebuilt for each test. Canvas holds node_ui, which holds the inactive node_guanQiaUI with the
// inactive LineError below it; node_yinXiao is an active root, and WxLogin an inactive root with
// one child. The mix of depths and active states lets each test tell a search by single name from
// a walk along a path. Tests change the tree freely, since none shares it with another.
class LookupTest : public ::testing::Test {
 protected:
  LookupTest() {
    canvas = engine.createNode("Canvas");
    Node* ui = engine.createNode("node_ui", canvas);
    hud = engine.createNode("node_guanQiaUI", ui, false);
    lineError = engine.createNode("LineError", hud, false);
    audio = engine.createNode("node_yinXiao");
    hiddenRoot = engine.createNode("WxLogin", nullptr, false);
    engine.createNode("inner", hiddenRoot);
  }
  Engine engine;
  Node* canvas;
  Node* hud;
  Node* lineError;
  Node* audio;
  Node* hiddenRoot;
};

TEST_F(LookupTest, SingleNameFindsOnlyActiveNodesAnywhere) {
  EXPECT_EQ(engine.find("node_yinXiao"), audio);
  EXPECT_EQ(engine.find("Canvas"), canvas);
  EXPECT_NE(engine.find("node_ui"), nullptr);     // not a root, still found
  EXPECT_EQ(engine.find("node_guanQiaUI"), nullptr);  // inactive
  EXPECT_EQ(engine.find("WxLogin"), nullptr);
  EXPECT_EQ(engine.find("nothing"), nullptr);
}

TEST_F(LookupTest, PathStartsAtActiveRootAndWalksHiddenChildren) {
  EXPECT_EQ(engine.find("Canvas/node_ui/node_guanQiaUI/LineError"), lineError);
  EXPECT_EQ(engine.find("Canvas/node_ui/node_guanQiaUI"), hud);
  EXPECT_EQ(engine.find("WxLogin/inner"), nullptr);  // its root is inactive
  EXPECT_EQ(engine.find("node_ui/node_guanQiaUI"), nullptr);  // first name must be a root
  EXPECT_EQ(engine.find("Canvas/node_ui/missing"), nullptr);
  // The doubled slash makes an empty name between the two, which matches no child; it is not
  // skipped.
  EXPECT_EQ(engine.find("Canvas//node_ui"), nullptr);
  // The same path resolved above with its lower nodes hidden, so the root's own state alone makes
  // it fail now.
  canvas->setActive(false);
  EXPECT_EQ(engine.find("Canvas/node_ui/node_guanQiaUI/LineError"), nullptr);
}

TEST_F(LookupTest, ChildLookupIgnoresActiveStateAndIsExact) {
  EXPECT_EQ(hud->findChild("LineError"), lineError);
  EXPECT_EQ(hud->findChild("lineerror"), nullptr);
  EXPECT_EQ(canvas->findChild("node_guanQiaUI"), nullptr);  // direct children only
}

TEST_F(LookupTest, DestroyedNodeIsFoundUntilTheFrameEnds) {
  NodeRef ref(audio);
  // Destruction is only queued here, so code running later in the same frame can still look the
  // node up by name.
  audio->destroy();
  EXPECT_EQ(engine.find("node_yinXiao"), audio);
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.find("node_yinXiao"), nullptr);
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(LookupTest, TransformsConvertBetweenWorldAndLocal) {
  canvas->setLocalScale({0.01f, 0.01f});
  Node* child = engine.createNode("child", canvas);
  child->setLocalPosition(Vec2{100, 200});
  child->setLocalRotation(90);
  // The parent's scale applies to the child's position: 100 * 0.01 = 1 and 200 * 0.01 = 2.
  EXPECT_NEAR(child->worldPosition().x, 1.0f, 1e-5);
  EXPECT_NEAR(child->worldPosition().y, 2.0f, 1e-5);
  // The point turns to (0, 10), shrinks by 0.01 to (0, 0.1) and moves by the child's world
  // position (1, 2), giving (1, 2.1).
  Vec2 w = child->localToWorld({10, 0});  // rotated 90°: +x local is +y world
  EXPECT_NEAR(w.x, 1.0f, 1e-5);
  EXPECT_NEAR(w.y, 2.1f, 1e-5);
  Vec2 back = child->worldToLocal(w);
  // Going back divides by 0.01, which makes a rounding error a hundred times larger, hence the
  // wider tolerance than above.
  EXPECT_NEAR(back.x, 10.0f, 1e-3);
  EXPECT_NEAR(back.y, 0.0f, 1e-3);
  child->setWorldPosition(Vec2{-1, -1});
  // World -1 divided by the parent's scale of 0.01 is local -100.
  EXPECT_NEAR(child->localPosition().x, -100.0f, 1e-3);
  EXPECT_NEAR(child->worldScale().x, 0.01f, 1e-7);
}

// getComponent of a final type compares exact types; of any other it casts, so a subtype counts.
class Shape : public Component {
 public:
  ENGINE_COMPONENT(Shape)
};
class Round final : public Shape {
 public:
  ENGINE_COMPONENT(Round)
};
class Plain final : public Component {
 public:
  ENGINE_COMPONENT(Plain)
};

TEST_F(LookupTest, GetComponentFindsTheFirstOfATypeOrOfItsSubtypes) {
  Node* n = engine.createNode("n");
  EXPECT_EQ(n->getComponent<Plain>(), nullptr);
  auto* round = n->addComponent<Round>();
  EXPECT_EQ(n->getComponent<Plain>(), nullptr);
  auto* plain = n->addComponent<Plain>();
  // A second component of the same type, so that the next check proves the first one added is
  // returned.
  n->addComponent<Plain>();
  EXPECT_EQ(n->getComponent<Plain>(), plain);
  EXPECT_EQ(n->getComponent<Round>(), round);
  // Shape is not final, so the lookup casts and accepts the Round; the two Plain components do not
  // derive from Shape and are passed over.
  EXPECT_EQ(n->getComponent<Shape>(), round);
}

}  // namespace
}  // namespace engine
