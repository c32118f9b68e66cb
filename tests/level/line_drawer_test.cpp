// The stroke and the drawer: ink per accepted point and the distance limits, budgets that run out
// inside a stroke, discarded taps, blocked touches and the error line with its sound gate.
#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/label.h"
#include "engine/render/line_renderer.h"
#include "level/Line.h"
#include "tests/level/level_play_fixture.h"

namespace {

using engine::Vec2;

TEST(LineDistance, BothLimitsBelongToTheAcceptedRange) {
  struct Case {
    float d;
    bool accepted;
  } cases[] = {{0.1f, true},      {1.0f, true},       {0.5f, true}, {0.0999f, false}, {1.0001f, false}, {0.f, false},
               // what float rounding leaves of a step of exactly a limit
               {0.0999995f, true}, {1.0000005f, true}};
  for (const Case& c : cases) EXPECT_EQ(Line::acceptsDistance(c.d, 0.1f, 1.0f), c.accepted) << c.d;
}

class StrokeTest : public LevelPlayTest {};

TEST_F(StrokeTest, EachAcceptedPointSpendsOneInkUnitAndDroppedOnesCostNothing) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  engine::Node* made = drawer->linePrefab.get(engine)->instantiate(engine, &drawer->node(), true);
  Line* line = made->getComponent<Line>();
  ASSERT_NE(line, nullptr);
  line->SetLineWidth(0.1f);
  struct Step {
    Vec2 p;
    int points;
    float ink;
  } steps[] = {
      {{0, 0}, 1, 99},          // the first point is always taken
      {{0.0999f, 0}, 1, 99},    // too close
      {{0.1f, 0}, 2, 98},       // exactly the minimum
      {{0.1f, 1.0f}, 3, 97},    // exactly the maximum
      {{0.1f, 2.0001f}, 3, 97}, // too far
  };
  for (const Step& s : steps) {
    line->AddPoint(s.p);
    EXPECT_EQ(line->pointCount, s.points) << s.p.x << "," << s.p.y;
    EXPECT_FLOAT_EQ(l->dqsyylNum, s.ink) << s.p.x << "," << s.p.y;
  }
  EXPECT_EQ(line->points, (std::vector<Vec2>{{0, 0}, {0.1f, 0}, {0.1f, 1.0f}}));
  EXPECT_EQ(line->renderer()->points, line->points);
  EXPECT_EQ(line->edge()->points(), line->points);
  EXPECT_FLOAT_EQ(line->edge()->edgeRadius(), 0.05f);
  std::vector<engine::CircleCollider*> joints;
  made->getComponentsInChildren(joints);
  ASSERT_EQ(joints.size(), 3u);
  EXPECT_EQ(joints[2]->offset(), (Vec2{0.1f, 1.0f}));
  EXPECT_FLOAT_EQ(joints[2]->radius(), 0.05f);
  EXPECT_EQ(engine.find("Canvas/node_ui/node_guanQiaUI/slider_huaBi/Text")->getComponent<engine::Label>()->text, "97%");
}

TEST_F(StrokeTest, StepsOfExactlyTheMinimumDistanceThroughTouchAllCount) {
  const Vec2 steps[] = {{0.1f, 0}, {-0.1f, 0}, {0, 0.1f}, {0, -0.1f}};
  for (Vec2 step : steps) {
    SCOPED_TRACE(testing::Message() << step.x << "," << step.y);
    level* l = enter("7");
    ASSERT_NE(l, nullptr);
    stroke({-1.2f, 1.5f}, step, 25);
    ASSERT_NE(drawer->currentLine, nullptr);
    EXPECT_EQ(drawer->currentLine->pointCount, 25);
    EXPECT_FLOAT_EQ(l->dqsyylNum, 75);
    lift();
    Global::destroyAllChildren(engine.find("Canvas/node_game/node_level"));
    drawer->node().setActive(false);
    drawer->node().setActive(true);
    frames(1);
  }
}

TEST_F(StrokeTest, ASegmentCuttingThroughADogIsRefusedLikeAPointOnIt) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  // Over the crown of mao_2 (centre (-3, -5), radius 0.6): both ends lie outside the body, the
  // segment between them passes 0.45 from its centre.
  touch("down", {-4.2f, -4.55f});
  touch("move", {-3.45f, -4.55f});
  ASSERT_EQ(drawer->currentLine->pointCount, 2);
  touch("move", {-2.55f, -4.55f});
  EXPECT_EQ(drawer->currentLine->pointCount, 2);
  EXPECT_FLOAT_EQ(l->dqsyylNum, 98);
  EXPECT_TRUE(engine.find(scene_names::kLineError)->activeSelf());
  // Up and over instead: the way round is open.
  touch("move", {-3.0f, -3.9f});
  EXPECT_EQ(drawer->currentLine->pointCount, 3);
  EXPECT_FALSE(engine.find(scene_names::kLineError)->activeSelf());
  touch("move", {-2.4f, -4.2f});
  EXPECT_EQ(drawer->currentLine->pointCount, 4);
}

TEST_F(StrokeTest, APointOnTheStrokeItselfIsStillRefusedWhereSomethingElseLiesToo) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  // Along the ground (top at y -8.7), the stroke's thickness dipping into it; then back onto
  // the stroke at a place that is also in the ground.
  stroke({0, -8.68f}, {0.3f, 0}, 3);
  ASSERT_EQ(drawer->currentLine->pointCount, 3);
  touch("move", {0.35f, -8.71f});
  EXPECT_EQ(drawer->currentLine->pointCount, 3);
  EXPECT_FLOAT_EQ(l->dqsyylNum, 97);
}

TEST_F(StrokeTest, DrawingOverAnInterfaceElementIsRefused) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  // The fixture's button covers (2.3, 2.3) to (3.7, 3.7).
  touch("down", {3, 3});
  touch("move", {3.2f, 3.2f});
  touch("move", {3.4f, 3.4f});
  EXPECT_EQ(drawer->currentLine, nullptr);  // the press belongs to the button
  touch("move", {1.5f, 3});                 // and sliding off it into the sky draws nothing
  touch("move", {1.0f, 3});
  EXPECT_EQ(drawer->currentLine, nullptr);
  lift();
  EXPECT_FLOAT_EQ(l->dqsyylNum, 100);
  EXPECT_FALSE(l->EndDraw);
  // Drawn from the sky into it: the stroke stops at its edge and the error line shows.
  stroke({0.8f, 3}, {0.2f, 0}, 12);
  ASSERT_NE(drawer->currentLine, nullptr);
  EXPECT_EQ(drawer->currentLine->pointCount, 8);  // up to x 2.2
  EXPECT_FLOAT_EQ(l->dqsyylNum, 92);
  EXPECT_TRUE(engine.find(scene_names::kLineError)->activeSelf());
}

TEST_F(StrokeTest, BudgetRunningOutEndsTheDrawingPhaseWithinTheStroke) {
  struct Case {
    float budget;
    int pointsDrawn;
    bool strokeKept;
  } cases[] = {{3, 3, true}, {1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.budget);
    level* l = enter("7");
    ASSERT_NE(l, nullptr);
    l->csylNum = l->dqsyylNum = c.budget;
    stroke({-2, 0}, {0.2f, 0}, c.pointsDrawn);
    EXPECT_TRUE(l->EndDraw);
    EXPECT_FLOAT_EQ(l->dqsyylNum, 0);
    EXPECT_EQ(drawer->currentLine, nullptr);
    // The level moved on to its release phase either way.
    for (const engine::NodeRef& dog : l->node_mao)
      EXPECT_EQ(dog->getComponent<engine::RigidBody>()->bodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(vibrations(200), 1);
    // The finger goes on moving: no second stroke in this attempt.
    touch("move", {0, 0});
    touch("move", {0.3f, 0});
    lift();
    ASSERT_EQ(drawer->node().childCount(), c.strokeKept ? 1u : 0u);
    if (c.strokeKept) {
      Line* line = drawer->node().child(0)->getComponent<Line>();
      EXPECT_EQ(line->pointCount, 3);
      EXPECT_EQ(line->node().layer(), "Lines");
      EXPECT_EQ(line->body()->bodyType(), engine::BodyType::Dynamic);
    }
    Global::destroyAllChildren(engine.find("Canvas/node_game/node_level"));
    drawer->node().setActive(false);
    drawer->node().setActive(true);
    frames(1);
  }
}

TEST_F(StrokeTest, ATapIsDiscardedWithoutRefundAndDrawingGoesOn) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  touch("down", {-2, 0});
  lift();
  EXPECT_EQ(drawer->currentLine, nullptr);
  EXPECT_EQ(drawer->node().childCount(), 0u);
  EXPECT_FLOAT_EQ(l->dqsyylNum, 99);
  EXPECT_FALSE(l->EndDraw);
  stroke({-2, 0}, {0.2f, 0}, 4);
  lift();
  EXPECT_TRUE(l->EndDraw);
  EXPECT_FLOAT_EQ(l->dqsyylNum, 95);
}

TEST_F(StrokeTest, ATouchStartingOnABlockingBodyGivesNoPoint) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  touch("down", {-3, -5});  // on the dog mao_2
  touch("move", {-3, -5.1f});
  EXPECT_EQ(drawer->currentLine->pointCount, 0);
  EXPECT_FALSE(engine.find(scene_names::kLineError)->activeSelf());
  lift();
  EXPECT_EQ(drawer->node().childCount(), 0u);
  EXPECT_FLOAT_EQ(l->dqsyylNum, 100);
  EXPECT_FALSE(l->EndDraw);
}

TEST_F(StrokeTest, ErrorLineFollowsTheFingerSoundsEveryTwoSecondsAndEndsBeyond200) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  stroke({-3, -3}, {0, -0.2f}, 3);  // ends at (-3, -3.4), just above the dog mao_2
  ASSERT_EQ(drawer->currentLine->pointCount, 3);
  EXPECT_NEAR(drawer->kyhxpos.x, -300, 1e-3);
  EXPECT_NEAR(drawer->kyhxpos.y, -340, 1e-3);
  engine::Node* bar = engine.find(scene_names::kLineError);

  touch("move", {-3, -4.6f});  // onto the dog
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(vibrations(100), 1);
  frames(1);  // the bar reaches where the finger was last frame
  EXPECT_EQ(drawer->currentLine->pointCount, 3);
  EXPECT_EQ(bar->localPosition(), (engine::Vec3{drawer->kyhxpos, 0}));
  EXPECT_FLOAT_EQ(bar->rect().size.x, 16);
  EXPECT_NEAR(bar->rect().size.y, 120, 1e-3);
  EXPECT_NEAR(bar->localRotation(), 180, 1e-3);  // pointing down from the stroke's end

  runSeconds(1.9);
  EXPECT_EQ(vibrations(100), 0);
  runSeconds(0.2);
  EXPECT_EQ(vibrations(100), 1);
  EXPECT_FALSE(l->EndDraw);

  touch("move", {-3, -5.5f});  // 210 canvas units from the last allowed position
  frames(1);
  EXPECT_TRUE(l->EndDraw);
  EXPECT_FALSE(bar->activeSelf());
  ASSERT_EQ(drawer->node().childCount(), 1u);
  EXPECT_EQ(drawer->node().child(0)->getComponent<Line>()->body()->bodyType(), engine::BodyType::Dynamic);
}

TEST_F(StrokeTest, MovingBackToAnAllowedPlaceHidesTheErrorLineAndDrawingGoesOn) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  stroke({-3, -3}, {0, -0.2f}, 3);
  touch("move", {-3, -4.6f});
  engine::Node* bar = engine.find(scene_names::kLineError);
  EXPECT_TRUE(bar->activeSelf());
  touch("move", {-3, -3.8f});
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(drawer->currentLine->pointCount, 4);
  EXPECT_FALSE(l->EndDraw);
}

}  // namespace
