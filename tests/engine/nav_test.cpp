// The navigation mesh and its agents: paths that go round obstacles with room to spare, points
// off the mesh, a field with no floor left, and an agent that walks its node.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/engine_components.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/colliders.h"

namespace engine {
namespace {

// Navigation meshes are built from rectangular obstacles inside a bounded field, and their paths,
// nearest points and refusals are checked by measuring distances to those rectangles. The mesh
// tests call the builder directly. The agent tests go through the engine instead: a collider under
// a field node is the obstacle, and an agent on a sibling node gets a destination and is then
// stepped frame by frame. A build that fails must give a reason, as an error text in the first
// case and as a log line in the second.
std::vector<Vec2> box(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

// Distance from p to the rectangle (0 inside).
float gapTo(Vec2 p, Vec2 min, Vec2 max) {
  // At most one of the two differences is positive, and inside the rectangle's span neither is.
  // For the wall from -0.2 to 0.2, x = -0.6 gives 0.4 and -0.8, so dx is 0.4.
  const float dx = std::fmax(std::fmax(min.x - p.x, 0.f), p.x - max.x);
  const float dy = std::fmax(std::fmax(min.y - p.y, 0.f), p.y - max.y);
  return std::hypot(dx, dy);
}

TEST(NavMesh, APathGoesRoundAWallKeepingTheAgentsRadius) {
  const Vec2 wallMin{-0.2f, -3}, wallMax{0.2f, 3};
  std::string error;
  NavMeshSettings settings;
  settings.agentRadius = 0.4f;
  // The field reaches 6 units past each end of the wall, so there is room to go round it.
  auto mesh = NavMesh::build({box(wallMin, wallMax)}, {-5, -9}, {5, 9}, settings, error);
  ASSERT_NE(mesh, nullptr) << error;
  std::vector<Vec2> path = mesh->path({-2, 0}, {2, 0});
  ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
  EXPECT_NEAR(path.back().x, 2, 0.1f);
  EXPECT_NEAR(path.back().y, 0, 0.1f);
  // Every point along every leg keeps clear of the wall by about the radius (a cell of slack).
  for (size_t i = 0; i + 1 < path.size(); ++i)
    for (float t = 0; t <= 1; t += 0.02f) {
      // Points between the corners are sampled too, since two clear corners can still be joined by
      // a leg that cuts the wall.
      const Vec2 p = path[i] + (path[i + 1] - path[i]) * t;
      EXPECT_GT(gapTo(p, wallMin, wallMax), settings.agentRadius - settings.cellSize * 1.5f) << "leg " << i;
    }
}

TEST(NavMesh, APointInsideAnObstacleHasANearestOpenPlaceOutsideIt) {
  std::string error;
  auto mesh = NavMesh::build({box({-1, -1}, {1, 1})}, {-5, -5}, {5, 5}, {}, error);
  ASSERT_NE(mesh, nullptr) << error;
  Vec2 open;
  // The point lies 0.1 inside the right face at x = 1. An answer straight out to the right passes
  // the check below once its x is above 1.2.
  ASSERT_TRUE(mesh->nearest({0.9f, 0}, open, 1.0f));
  EXPECT_GT(gapTo(open, {-1, -1}, {1, 1}), 0.2f);
}

TEST(NavMesh, BadFieldsAreRefusedWithAReason) {
  std::string error;
  // Both corners have x = 1, so the field has no width.
  EXPECT_EQ(NavMesh::build({}, {1, 1}, {1, 3}, {}, error), nullptr);
  EXPECT_FALSE(error.empty());
  // Otherwise the first refusal's text would still be there and satisfy the second check.
  error.clear();
  EXPECT_EQ(NavMesh::build({box({-6, -6}, {6, 6})}, {-5, -5}, {5, 5}, {}, error), nullptr) << "no floor left";
  EXPECT_FALSE(error.empty());
}

class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerEngineComponents();
    field = engine.createNode("field");
    wall = engine.createNode("wall", field);
    // Centred on the origin, this covers (-0.2, -3) to (0.2, 3), the rectangle the walking test
    // measures against.
    wall->addComponent<BoxCollider>()->setSize({0.4f, 6});
    // Empties the log, so that a line found later comes from the test itself.
    log::takeRecent();
  }
  Engine engine;
  Node* field = nullptr;
  Node* wall = nullptr;
};

TEST_F(NavAgentTest, WalksItsNodeRoundTheWallToTheDestination) {
  Node* walker = engine.createNode("walker", field);
  walker->setLocalPosition(Vec2{-2, 0});
  auto* agent = walker->addComponent<NavAgent>();
  agent->radius = 0.4f;
  engine.frame(1.0 / 60);
  agent->setDestination({2, 0});
  float closest = 1e9f;
  // 480 frames, or 8 seconds of game time, for a straight distance of 4 units plus the way round.
  for (int i = 0; i < 60 * 8; ++i) {
    engine.frame(1.0 / 60);
    // The smallest gap is kept over all frames, because the final position alone would not show a
    // walk through the wall.
    closest = std::fmin(closest, gapTo(walker->worldPosition().xy(), {-0.2f, -3}, {0.2f, 3}));
  }
  EXPECT_LT(distance(walker->worldPosition().xy(), {2, 0}), 0.15f);
  EXPECT_GT(closest, 0.3f) << "it brushed the wall";
  ASSERT_NE(field->getComponent<NavSurface>(), nullptr) << "its parent became the surface";
}

TEST_F(NavAgentTest, AFieldWithNoRoomLeavesTheAgentStandingWithALogLine) {
  // The wall now reaches 15 units each way from the origin and covers both the walker's start and
  // its destination.
  wall->getComponent<BoxCollider>()->setSize({30, 30});
  Node* walker = engine.createNode("walker", field);
  auto* agent = walker->addComponent<NavAgent>();
  engine.frame(1.0 / 60);
  agent->setDestination({2, 0});
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
  // The walker was never placed, so it stands at 0, and the exact comparison catches even the
  // smallest step.
  EXPECT_EQ(walker->worldPosition().xy().x, 0);
  bool logged = false;
  for (auto& line : log::takeRecent()) logged = logged || line.find("nav.build") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace engine
