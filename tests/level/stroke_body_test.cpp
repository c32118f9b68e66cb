// The stroke template's body: a dome drawn over a dog falls with it and stays over it, a flat bar
// balanced on top of the dog slides off, and a stroke weighs what its length and thickness give,
// however fast it was drawn.
#include <cmath>

#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "level/Line.h"
#include "tests/level/level_play_fixture.h"

namespace {

using engine::Vec2;

class StrokeBodyTest : public LevelPlayTest {
 protected:
  // Draws through the points one frame each and lifts the finger.
  void drawThrough(const std::vector<Vec2>& path) {
    touch("down", path.front());
    for (size_t i = 1; i < path.size(); ++i) touch("move", path[i]);
    lift();
  }
  Vec2 strokePointInWorld(size_t index) {
    Line* line = drawer->node().child(0)->getComponent<Line>();
    return line->node().localToWorld(line->points[index]);
  }
};

TEST_F(StrokeBodyTest, ADomeOverADogHolds) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  const Vec2 centre{-3, -5.1f};
  std::vector<Vec2> dome;
  for (int i = 0; i <= 20; ++i) {
    const float a = engine::kPi * static_cast<float>(i) / 20;
    dome.push_back(centre + Vec2{std::cos(a), std::sin(a)} * 1.0f);
  }
  drawThrough(dome);
  ASSERT_TRUE(l->EndDraw);
  ASSERT_EQ(drawer->node().childCount(), 1u);
  runSeconds(4);
  engine::Node* dog = l->node_mao[0].get();
  const Vec2 dogAt = dog->worldPosition().xy();
  EXPECT_LT(dogAt.y, -7.5f);  // both came down to the ground
  const Vec2 top = strokePointInWorld(10);
  EXPECT_NEAR(top.x, dogAt.x, 0.3f);
  EXPECT_GT(top.y, dogAt.y + 0.6f);  // still arched over the dog
  EXPECT_LT(std::fabs(drawer->node().child(0)->worldRotation()), 15.f);
}

TEST_F(StrokeBodyTest, AFlatBarOnTopOfADogSlidesOff) {
  level* l = enter("7");
  ASSERT_NE(l, nullptr);
  // A bar resting off centre on the dog's crown: it tips and falls away.
  std::vector<Vec2> bar;
  for (int i = 0; i <= 8; ++i) bar.push_back(Vec2{-2.8f + 0.15f * static_cast<float>(i), -4.3f});
  drawThrough(bar);
  ASSERT_TRUE(l->EndDraw);
  runSeconds(4);
  const Vec2 dogAt = l->node_mao[0]->worldPosition().xy();
  const Vec2 middle = strokePointInWorld(4);
  EXPECT_LT(middle.y, dogAt.y + 0.65f);  // not lying on the dog's crown any more
}

TEST_F(StrokeBodyTest, MassDependsOnLengthAndThicknessNotOnDrawingSpeed) {
  // A straight stroke in the sky, drawn with points this far apart, this long and this thick.
  struct Case {
    float step;
    int points;
    float width;
  } cases[] = {{0.1f, 31, 0.1f}, {0.3f, 11, 0.1f}, {0.6f, 6, 0.1f}, {1.0f, 4, 0.1f},
               {0.1f, 16, 0.1f}, {0.5f, 4, 0.1f}, {0.1f, 31, 0.2f}, {0.5f, 7, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " x " << c.points - 1 << ", width " << c.width);
    level* l = enter("7");
    ASSERT_NE(l, nullptr);
    drawer->lineWidth = c.width;
    std::vector<Vec2> path;
    for (int i = 0; i < c.points; ++i) path.push_back({-1.5f + c.step * static_cast<float>(i), 3.0f});
    drawThrough(path);
    ASSERT_TRUE(l->EndDraw);
    frames(2);  // the body turns dynamic at the next physics step
    Line* line = drawer->node().child(0)->getComponent<Line>();
    ASSERT_EQ(line->pointCount, c.points);
    const float length = c.step * static_cast<float>(c.points - 1);
    const float r = c.width / 2;
    // The chain's density over the area of the stroke: a band of its length with round caps.
    EXPECT_NEAR(line->body()->mass(), line->edge()->density() * (length * c.width + engine::kPi * r * r), 1e-4f);
    Global::destroyAllChildren(engine.find("Canvas/node_game/node_level"));
    drawer->node().setActive(false);
    drawer->node().setActive(true);
    frames(1);
  }
}

}  // namespace
