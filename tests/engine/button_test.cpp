// Buttons: what a tap runs and in which order, the pressed look, and when a button stays quiet.
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/ui/ui_components.h"

namespace engine {
namespace {

// The handler side of a binding, as a game component declares it.
struct ButtonTarget : Component {
  ENGINE_COMPONENT(ButtonTarget)
  void describe(FieldVisitor& f) override {
    // An empty argument list is recorded as "hit:", so a run without arguments still leaves a
    // trace.
    f.handler("hit", [this](const HandlerArgs& args) { calls.push_back("hit:" + (args.empty() ? "" : args[0])); });
    f.handler("leave", [this](const HandlerArgs&) {
      calls.push_back("leave");
      // The scene being unloaded holds this very node, so the call is recorded first and no member
      // is touched afterwards.
      engine().unloadScene(*node().scene());
    });
  }
  std::vector<std::string> calls;
};

class ButtonTest : public ::testing::Test {
 protected:
  // The button measures 200 × 100 times its own scale 2 and the canvas scale 0.01, that is 4 × 2
  // world units. Button and target share one node, so bindings point back at the button's node.
  ButtonTest() {
    Node* canvas = engine.createNode("Canvas");
    canvas->setLocalScale({0.01f, 0.01f});
    node = engine.createNode("btn", canvas);
    node->rect().size = {200, 100};
    node->setLocalScale({2, 2});
    button = node->addComponent<Button>();
    target = node->addComponent<ButtonTarget>();
    // Drops what the set-up logged, because one test expects exactly one line after its click.
    log::takeRecent();
  }
  Binding bindingTo(const char* method, std::vector<std::string> args = {}) {
    Binding b;
    b.target = node;
    b.component = "ButtonTarget";
    b.method = method;
    b.args = std::move(args);
    return b;
  }
  void press() {
    engine.input().pointerDown(engine.camera().worldToScreen(node->worldPosition().xy()));
    engine.frame(1.0 / 60);
  }
  // The pointer is still where press() put it, so letting go counts as a click on the button.
  void release() {
    engine.input().pointerUp();
    engine.frame(1.0 / 60);
  }

  Engine engine;
  // Borrowed from the engine's scene: once a test unloads that scene, these three pointers must
  // not be used.
  Node* node = nullptr;
  Button* button = nullptr;
  ButtonTarget* target = nullptr;
};

TEST_F(ButtonTest, TapRunsBindingsInOrderThenListeners) {
  button->onClick = {bindingTo("hit", {"one"}), bindingTo("hit", {"two"})};
  // The listener writes to the same list as the handlers, so one comparison checks the order
  // between both kinds.
  button->addListener([this] { target->calls.push_back("listener"); });
  press();
  EXPECT_TRUE(target->calls.empty());  // a press alone does nothing
  release();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"hit:one", "hit:two", "listener"}));
}

TEST_F(ButtonTest, MissingHandlerIsLoggedAndTheRestStillRuns) {
  Binding byPath;
  byPath.targetPath = "Canvas/btn";
  byPath.component = "ButtonTarget";
  byPath.method = "hit";
  // The first binding names a method that ButtonTarget lacks; the second leaves target unset and
  // finds its node by path.
  button->onClick = {bindingTo("nope"), byPath};
  EXPECT_TRUE(button->click());
  EXPECT_EQ(target->calls, (std::vector<std::string>{"hit:"}));
  auto lines = log::takeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("nope"), std::string::npos);
}

TEST_F(ButtonTest, ShrinksWhilePressedAndRestoresOnReleaseOrDeactivation) {
  press();
  EXPECT_TRUE(button->isPressed());
  // The pressed look multiplies the node's own scale of 2 instead of replacing it.
  EXPECT_NEAR(node->localScale().x, 2 * Button::kPressedScale, 1e-6);
  EXPECT_NEAR(node->localScale().y, 2 * Button::kPressedScale, 1e-6);
  release();
  EXPECT_EQ(node->localScale(), Vec2(2, 2));
  EXPECT_FALSE(button->isPressed());

  press();
  node->setActive(false);
  EXPECT_EQ(node->localScale(), Vec2(2, 2));
  node->setActive(true);
  // Deactivation has already undone the shrink; undoing it again on this release would leave a
  // scale other than 2.
  release();
  EXPECT_EQ(node->localScale(), Vec2(2, 2));
}

TEST_F(ButtonTest, NotInteractableNeitherCatchesNorRuns) {
  int clicks = 0;
  button->addListener([&] { ++clicks; });
  button->interactable = false;
  press();
  EXPECT_FALSE(engine.input().isPointerOverInterface());
  EXPECT_EQ(node->localScale(), Vec2(2, 2));
  release();
  EXPECT_FALSE(button->click());
  // Switched back on first, so that the next refusal can only come from the disabled component.
  button->interactable = true;
  button->setEnabled(false);
  EXPECT_FALSE(button->click());
  EXPECT_EQ(clicks, 0);
  button->setEnabled(true);
  button->removeAllListeners();
  // True means the button accepted the click, even with nothing left to run.
  EXPECT_TRUE(button->click());
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HandlerThatUnloadsTheButtonsSceneEndsTheTap) {
  bool listenerRan = false;
  button->onClick = {bindingTo("leave")};
  button->addListener([&] { listenerRan = true; });
  press();
  release();
  EXPECT_FALSE(listenerRan);
  EXPECT_EQ(engine.find("Canvas"), nullptr);
  engine.frame(1.0 / 60);  // the engine goes on
}

TEST(ButtonRegistry, RegisteredByName) {
  ComponentRegistry registry;
  registerUiComponents(registry);
  auto made = registry.create("Button");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<Button*>(made.get()), nullptr);
}

}  // namespace
}  // namespace engine
