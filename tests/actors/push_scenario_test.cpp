// A swarm's weight, played as a player would on the test-only push levels (ids 9001–9005): the
// hint of each is the stroke under test, drawn through the runner's touches into the real game
// scene. A stroke braced against the ground or a post holds and the dog lives; a roof resting on
// the dog and a short wall standing free are shoved or tipped, a small cap is slipped under, and
// the dog is lost; the dog itself stays where it stood.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/front_end.h"
#include "app/level_attempt.h"
#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "level/Line.h"
#include "level/level.h"

namespace app {
namespace {

struct Motion {
  AttemptResult result;
  float strokeShift = 0;  // furthest the stroke's body got from where it lay when the bees came
  float strokeTurn = 0;   // largest turn from that pose, degrees
  float dogShift = 0;     // furthest the first dog got from its place, sideways
};

Motion playHint(const std::string& id) {
  Options options;
  options.editor = true;
  options.headless = true;
  options.seed = 1;
  options.dataDir = (std::filesystem::temp_directory_path() / ("buzzpaw-push-" + id + "-" +
                                                               std::to_string(::getpid())))
                        .string();
  engine::Engine engine;
  configure(engine, options);
  Motion motion;
  if (!startScene(engine, options.scene)) {
    motion.result.error = "no scene";
    return motion;
  }
  std::ostringstream discard;
  ScriptRunner runner(engine, discard);
  LevelAttempt attempt(engine, runner);
  if (!attempt.reachHome(motion.result.error)) return motion;

  engine::NodeRef stroke, dog;
  engine::Vec2 strokeAt, dogAt;
  float strokeAngle = 0;
  // The stroke settles for a moment after it is drawn; its pose when the first bees arrive is
  // the one a swarm has to move it from.
  constexpr double kSettled = 1.0;
  motion.result = attempt.play(id, StrokeKind::Hint, {0, 0}, [&](double t) {
    if (!stroke.get()) {
      engine::Node* drawer = engine.find("Canvas/node_game/LinesDrawer");
      Line* line = drawer ? drawer->getComponentInChildren<Line>() : nullptr;
      engine::Node* container = engine.find("Canvas/node_game/node_level");
      level* lv = container && container->child(0) ? container->child(0)->getComponent<level>() : nullptr;
      if (!line || !lv || lv->node_mao.empty()) return;
      stroke = &line->node();
      dog = lv->node_mao.front().get();
      dogAt = dog.get()->worldPosition().xy();
    }
    engine::Node* s = stroke.get();
    if (!s) return;
    // The body's own centre moves with the node; a point of the stroke is the honest measure.
    const engine::Vec2 at = s->localToWorld(s->getComponent<Line>()->points.front());
    if (t < kSettled) {
      strokeAt = at;
      strokeAngle = s->worldRotation();
      return;
    }
    motion.strokeShift = std::fmax(motion.strokeShift, distance(at, strokeAt));
    float turn = std::fabs(std::remainder(s->worldRotation() - strokeAngle, 360.0f));
    motion.strokeTurn = std::fmax(motion.strokeTurn, turn);
    if (engine::Node* d = dog.get())
      motion.dogShift = std::fmax(motion.dogShift, std::fabs(d->worldPosition().x - dogAt.x));
  });
  std::filesystem::remove_all(options.dataDir);
  return motion;
}

enum class Brace { Held, GivesWay, TooSmall };

struct PushCase {
  const char* id;
  const char* stroke;
  Brace brace;
};

class PushTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushTest, BracedHoldsUnbracedGivesWay) {
  const PushCase& c = GetParam();
  Motion m = playHint(c.id);
  ASSERT_TRUE(m.result.error.empty()) << m.result.error;
  if (c.brace == Brace::Held) {
    EXPECT_EQ(m.result.outcome, "won") << c.stroke;
    EXPECT_LT(m.strokeShift, 0.2f) << c.stroke;
    EXPECT_LT(m.strokeTurn, 5.0f) << c.stroke;
  } else {
    EXPECT_EQ(m.result.outcome, "lost") << c.stroke;
  }
  // A cap sitting on the dog's crown has the swarm's pull aimed through its own centre: it is
  // not tipped, it is simply too small, and the bees find the dog under its rim.
  if (c.brace == Brace::GivesWay) {
    EXPECT_TRUE(m.strokeShift > 0.5f || m.strokeTurn > 20.0f)
        << c.stroke << ": moved " << m.strokeShift << ", turned " << m.strokeTurn;
  }
  // Bees leaning on a stroke that rests on the dog never shove the dog off flat ground.
  EXPECT_LT(m.dogShift, 0.45f) << c.stroke;
}

INSTANTIATE_TEST_SUITE_P(Swarm, PushTest,
                         ::testing::Values(PushCase{"9001", "a dome with its feet on the ground", Brace::Held},
                                           PushCase{"9004", "a lean-to from the ground to a post", Brace::Held},
                                           PushCase{"9002", "a roof resting on the dog's head", Brace::GivesWay},
                                           PushCase{"9003", "a short wall standing free", Brace::GivesWay},
                                           PushCase{"9005", "a small cap on the dog's head", Brace::TooSmall}),
                         [](const auto& info) { return std::string("level_") + info.param.id; });

// Level 9010 holds one of every hazard and mover (spikes, a shuttle, a chasing bee, the follower,
// a fist) beside a hive: placed from their templates as a level maker would, played with a dome.
TEST(ActorLevel, EveryHazardAndMoverPlaysInARealLevelWithoutAWarning) {
  Motion m = playHint("9010");
  ASSERT_TRUE(m.result.error.empty()) << m.result.error;
  EXPECT_NE(m.result.outcome, "undecided");
  for (const std::string& w : m.result.warnings) ADD_FAILURE() << w;
}

}  // namespace
}  // namespace app
