// The stroke template's body: a dome drawn over a dog falls with it and stays over it, while a
// flat bar balanced on top of the dog slides off.
#include <cmath>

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

}  // namespace
