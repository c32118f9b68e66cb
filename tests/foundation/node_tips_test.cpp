// The in-game toast: hidden for 0.1 s, fading in for 1 s, shown for its duration, then gone.
#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "foundation/global.h"
#include "foundation/node_tips.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Steps the engine clock and samples toasts made by Global::showTips at chosen ages, through their
// activity, colour and text. A toast deletes its own node, so a NodeRef or the canvas's child
// count tells when it has gone.
class NodeTipsTest : public FoundationTest {};

TEST_F(NodeTipsTest, VisibleFromATenthOfASecondToTwoPointOne) {
  engine::Node* canvas = engine.createNode("Canvas");
  engine.frame(1.0 / 60);
  const double shownAt = engine.time().time;
  Global::showTips(engine, "saved!", false, 1);
  ASSERT_EQ(canvas->childCount(), 1u);
  engine::NodeRef toast(canvas->child(0));
  EXPECT_FALSE(toast->activeSelf());
  // With a duration of 1 the life is 0.1 + 1 + 1 = 2.1 s, so 2.05 still finds the toast and 2.2
  // does not.
  struct Sample {
    double at;
    bool exists, active;
  } samples[] = {{0.05, true, false}, {0.15, true, true}, {0.6, true, true}, {2.05, true, true}, {2.2, false, false}};
  engine::Image* box = toast->findChild("node_kk")->getComponent<engine::Image>();
  for (const Sample& s : samples) {
    while (engine.time().time - shownAt < s.at) engine.frame(1.0 / 60);
    EXPECT_EQ(static_cast<bool>(toast), s.exists) << s.at;
    // The box pointer dies with the toast, so nothing below may run once it is gone.
    if (!toast) continue;
    EXPECT_EQ(toast->activeInHierarchy(), s.active) << s.at;
    if (s.at > 0.1 && s.at < 1.0) {
      EXPECT_GT(box->color().a, 0.f);
      EXPECT_LT(box->color().a, 1.f) << "fading in at " << s.at;
    }
    if (s.at > 1.2) {
      EXPECT_FLOAT_EQ(box->color().a, 1.f);
    }
    // The label stays empty until the toast becomes active.
    EXPECT_EQ(toast->findChild("Text")->getComponent<engine::Label>()->text, s.active ? "saved!" : "");
  }
}

TEST_F(NodeTipsTest, SeveralToastsRemoveThemselvesAndNoCanvasIsLogged) {
  Global::showTips(engine, "no canvas here", false, 1);
  EXPECT_TRUE(logHas("Global.showTips: no active Canvas"));
  engine::Node* canvas = engine.createNode("Canvas");
  Global::showTips(engine, "one", false, 0.5f);
  Global::showTips(engine, "two", false, 1);
  EXPECT_EQ(canvas->childCount(), 2u);
  frames(60 * 2);  // 0.1 + 1 + 0.5 s: the first has gone
  // The second toast lasts 2.1 s, so it outlives these two seconds but not the third.
  EXPECT_EQ(canvas->childCount(), 1u);
  frames(60);
  EXPECT_EQ(canvas->childCount(), 0u);
}

}  // namespace
