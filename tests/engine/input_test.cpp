// Input through a real engine: frame latching, screen ↔ world ↔ canvas on a letterboxed screen,
// hit testing of interface rectangles and pointer event dispatch.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/input/hit_test.h"
#include "engine/render/rect_mask.h"
#include "engine/ui/button.h"

namespace engine {
namespace {

// A graphic that catches the pointer and writes down what it is told.
struct InputProbe : Component {
  ENGINE_COMPONENT(InputProbe)
  bool receivesPointer() const override { return true; }
  void onPointerDown(const PointerEvent& e) override { record("down", e); }
  void onDrag(const PointerEvent& e) override { record("drag", e); }
  void onPointerUp(const PointerEvent& e) override { record("up", e); }
  void onPointerClick(const PointerEvent& e) override { record("click", e); }
  void record(const char* what, const PointerEvent& e) {
    seen.push_back(what);
    events.push_back(e);
  }
  std::vector<std::string> seen;
  std::vector<PointerEvent> events;
};

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    // Square screen: the 9:16 view is pillarboxed, 562.5 px wide starting at x = 218.75.
    engine.camera().screenWidth = 1000;
    engine.camera().screenHeight = 1000;
    canvas = engine.createNode("Canvas");
    canvas->setLocalScale({0.01f, 0.01f});
    canvas->rect().size = {1080, 1920};
  }

  Node* box(Node* parent, const char* name, Vec2 centre, Vec2 size) {
    Node* node = engine.createNode(name, parent);
    node->rect().size = size;
    node->setAnchoredPosition(centre);
    return node;
  }
  Button* button(Node* parent, const char* name, Vec2 centre, Vec2 size, int& clicks) {
    auto* b = box(parent, name, centre, size)->addComponent<Button>();
    b->addListener([&clicks] { ++clicks; });
    return b;
  }
  InputProbe* probe(Node* parent, const char* name, Vec2 centre, Vec2 size) {
    return box(parent, name, centre, size)->addComponent<InputProbe>();
  }

  Vec2 screenAt(Vec2 canvasPoint) {
    return engine.camera().worldToScreen(Input::canvasToWorld(*canvas, canvasPoint));
  }
  void frame() { engine.frame(1.0 / 60); }
  void tap(Vec2 canvasPoint) {
    input().pointerDown(screenAt(canvasPoint));
    input().pointerUp();
    frame();
    frame();
  }
  Input& input() { return engine.input(); }

  Engine engine;
  Node* canvas = nullptr;
};

TEST_F(InputTest, EngineFrameLatchesATapBetweenFrames) {
  input().pointerDown({500, 500});
  input().pointerUp();
  frame();
  EXPECT_TRUE(input().wentDown());
  EXPECT_TRUE(input().held());
  EXPECT_FALSE(input().wentUp());
  frame();
  EXPECT_FALSE(input().wentDown());
  EXPECT_FALSE(input().held());
  EXPECT_TRUE(input().wentUp());
  frame();
  EXPECT_FALSE(input().wentUp());
}

TEST_F(InputTest, ScreenWorldCanvasOnALetterboxedScreen) {
  struct Case {
    Vec2 screen, world, canvasPoint;
  };
  const Case cases[] = {
      {{500, 500}, {0, 0}, {0, 0}},
      {{218.75f, 500}, {-5.4f, 0}, {-540, 0}},     // left edge of the view
      {{781.25f, 0}, {5.4f, 9.6f}, {540, 960}},    // top right corner
      {{500, 1000}, {0, -9.6f}, {0, -960}},        // bottom edge
      {{100, 500}, {-7.68f, 0}, {-768, 0}},        // in the bar beside the view
  };
  for (const Case& c : cases) {
    input().pointerMove(c.screen);
    frame();
    EXPECT_NEAR(input().pointerScreen().x, c.screen.x, 1e-4);
    EXPECT_NEAR(input().pointerWorld().x, c.world.x, 1e-4);
    EXPECT_NEAR(input().pointerWorld().y, c.world.y, 1e-4);
    EXPECT_NEAR(input().pointerCanvas(*canvas).x, c.canvasPoint.x, 1e-2);
    EXPECT_NEAR(input().pointerCanvas(*canvas).y, c.canvasPoint.y, 1e-2);
    Vec2 back = screenAt(c.canvasPoint);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  }
  // The conversion follows the canvas node itself, wherever it is placed.
  canvas->setLocalPosition(Vec2{1, 2});
  Vec2 origin = Input::worldToCanvas(*canvas, {1, 2});
  EXPECT_NEAR(origin.x, 0, 1e-4);
  EXPECT_NEAR(origin.y, 0, 1e-4);
  Vec2 world = Input::canvasToWorld(*canvas, {100, 0});
  EXPECT_NEAR(world.x, 2, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
}

TEST_F(InputTest, RectangleHitFollowsRotationAndScale) {
  // A 100 × 100 rectangle stretched twice along its x and turned a quarter: 100 wide, 200 tall.
  Node* node = box(canvas, "turned", {0, 0}, {100, 100});
  node->setLocalRotation(90);
  node->setLocalScale({2, 1});
  struct Case {
    Vec2 canvasPoint;
    bool inside;
  };
  const Case cases[] = {{{0, 90}, true}, {{0, -99}, true}, {{45, 0}, true},
                        {{90, 0}, false}, {{0, 101}, false}, {{55, 0}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(rectContains(*node, Input::canvasToWorld(*canvas, c.canvasPoint)), c.inside)
        << c.canvasPoint.x << "," << c.canvasPoint.y;
}

TEST_F(InputTest, TopmostActiveButtonGetsTheClick) {
  int clicksA = 0, clicksB = 0, clicksC = 0;
  Button* a = button(canvas, "A", {0, 0}, {400, 400}, clicksA);
  // The icon lies over A and under B (B is drawn after A's whole subtree).
  InputProbe* icon = probe(&a->node(), "icon", {0, 0}, {100, 100});
  Button* b = button(canvas, "B", {150, 0}, {400, 400}, clicksB);

  tap({0, 0});
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 0);
  tap({-150, 0});
  EXPECT_EQ(clicksA, 1);

  b->node().setActive(false);
  tap({0, 0});  // now the icon is on top; its tap belongs to the button it decorates
  EXPECT_EQ(clicksA, 2);
  EXPECT_TRUE(icon->seen.empty());
  tap({300, 0});  // only the inactive B is there
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 2);

  // A later scene draws over the earlier ones.
  engine.setActiveScene(engine.createScene("popup"));
  Node* popupCanvas = engine.createNode("PopupCanvas");
  popupCanvas->setLocalScale({0.01f, 0.01f});
  button(popupCanvas, "C", {-150, 0}, {100, 100}, clicksC);
  tap({-150, 0});
  EXPECT_EQ(clicksC, 1);
  EXPECT_EQ(clicksA, 2);
}

TEST_F(InputTest, PressedNodeGetsDragsAndClicksOnlyWhenReleasedOverIt) {
  InputProbe* a = probe(canvas, "A", {-200, 0}, {200, 200});
  InputProbe* b = probe(canvas, "B", {200, 0}, {200, 200});

  input().pointerDown(screenAt({-200, 0}));
  frame();
  input().pointerMove(screenAt({-150, 0}));
  frame();
  input().pointerMove(screenAt({200, 50}));  // over B now
  frame();
  frame();  // no move: no drag
  EXPECT_EQ(input().pressedNode(), &a->node());
  input().pointerUp();
  frame();
  EXPECT_EQ(input().pressedNode(), nullptr);

  EXPECT_EQ(a->seen, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  EXPECT_TRUE(b->seen.empty());
  Vec2 start = screenAt({-200, 0}), end = screenAt({200, 50});
  Vec2 travelled = a->events[1].delta + a->events[2].delta;
  EXPECT_NEAR(travelled.x, end.x - start.x, 1e-3);
  EXPECT_NEAR(travelled.y, end.y - start.y, 1e-3);
  for (const PointerEvent& e : a->events) EXPECT_TRUE(e.pressedNode == &a->node());
  EXPECT_NEAR(a->events[2].worldPosition.x, 2.0f, 1e-4);
  EXPECT_NEAR(a->events[2].worldPosition.y, 0.5f, 1e-4);

  // Dragging away and back before letting go still counts as a click.
  a->seen.clear();
  input().pointerDown(screenAt({-200, 0}));
  input().pointerMove(screenAt({200, 0}));
  frame();
  input().pointerMove(screenAt({-210, 10}));
  input().pointerUp();
  frame();
  EXPECT_EQ(a->seen, (std::vector<std::string>{"down", "drag", "drag", "up", "click"}));
  EXPECT_TRUE(b->seen.empty());
}

TEST_F(InputTest, ACancelledPressIsReleasedAndNeverClicks) {
  InputProbe* a = probe(canvas, "A", {0, 0}, {200, 200});
  input().pointerDown(screenAt({0, 0}));
  frame();
  input().cancelPress(engine);
  EXPECT_EQ(input().pressedNode(), nullptr);
  input().pointerMove(screenAt({10, 0}));
  frame();
  input().pointerUp();
  frame();
  EXPECT_EQ(a->seen, (std::vector<std::string>{"down", "up"}));
  input().cancelPress(engine);  // nothing pressed: nothing happens
  EXPECT_EQ(a->seen.size(), 2u);
}

TEST_F(InputTest, AMaskedSubtreeIsHitOnlyInsideTheMask) {
  Node* frameNode = box(canvas, "frame", {0, 0}, {200, 200});
  frameNode->addComponent<RectMask>();
  InputProbe* inside = probe(frameNode, "row", {0, 150}, {200, 200});  // half of it sticks out above
  tap({0, 60});
  EXPECT_EQ(inside->seen.size(), 3u) << "the part inside the frame is hit: down, up, click";
  tap({0, 200});
  EXPECT_EQ(inside->seen.size(), 3u) << "the part outside is not";
  frameNode->getComponent<RectMask>()->setEnabled(false);
  tap({0, 200});
  EXPECT_EQ(inside->seen.size(), 6u) << "without the mask it is hit";
}

TEST_F(InputTest, PointerOverInterfaceOnlyOverActiveCatchingNodes) {
  int clicks = 0;
  // Screen (0, 0) lies under this corner node, yet no pointer has been seen to be there.
  probe(canvas, "corner", Input::worldToCanvas(*canvas, engine.camera().screenToWorld({0, 0})), {100, 100});
  frame();
  EXPECT_FALSE(input().isPointerOverInterface());
  InputProbe* panel = probe(canvas, "panel", {-200, 0}, {200, 200});
  Button* off = button(canvas, "off", {200, 0}, {200, 200}, clicks);
  off->interactable = false;

  struct Case {
    Vec2 canvasPoint;
    bool over;
  };
  for (const Case& c : {Case{{-200, 0}, true}, Case{{0, 0}, false}, Case{{200, 0}, false}}) {
    input().pointerMove(screenAt(c.canvasPoint));
    frame();
    EXPECT_EQ(input().isPointerOverInterface(), c.over) << c.canvasPoint.x;
  }
  panel->node().setActive(false);
  input().pointerMove(screenAt({-200, 0}));
  frame();
  EXPECT_FALSE(input().isPointerOverInterface());
  panel->node().setActive(true);
  frame();
  EXPECT_TRUE(input().isPointerOverInterface());
}

}  // namespace
}  // namespace engine
