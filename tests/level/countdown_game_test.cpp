// The countdown and the game root: ticks after the stroke, the pulse of the last seconds, the win
// with its stars, stopping once the attempt is decided, and the results hand-over.
#include "engine/render/label.h"
#include "engine/render/slider.h"
#include "level/node_daoJiShi.h"
#include "tests/level/level_play_fixture.h"
#include "ui/node_jieSuan.h"

namespace {

// Both bounds are exclusive: a share of exactly 0.66 earns two stars and exactly 0.33 earns one.
// An empty gauge still earns one.
TEST(Stars, SharesOfInkLeft) {
  struct Case {
    float share;
    int stars;
  } cases[] = {{70 / 100.f, 3}, {0.661f, 3}, {0.66f, 2}, {50 / 100.f, 2}, {0.331f, 2},
               {0.33f, 1},      {33 / 100.f, 1}, {0.f, 1}, {1.f, 3}};
  for (const Case& c : cases) EXPECT_EQ(node_daoJiShi::starsFor(c.share), c.stars) << c.share;
}

// Both end hours belong to the day: 8 and 17 give the light background, 7 and 18 the dark one.
TEST(Palette, DayFromEightToSeventeen) {
  struct Case {
    int hour;
    const char* background;
  } cases[] = {{7, "#474747FF"}, {8, "#F6F6F6FF"}, {17, "#F6F6F6FF"}, {18, "#474747FF"}, {0, "#474747FF"}};
  for (const Case& c : cases) EXPECT_EQ(node_game::paletteForHour(c.hour).background.hex(), c.background) << c.hour;
  EXPECT_EQ(node_game::paletteForHour(12).caption.hex(), "#546866FF");
  EXPECT_EQ(node_game::paletteForHour(20).outline.hex(), "#000000FF");
}

class CountdownTest : public LevelPlayTest {
 protected:
  // Usable only while the countdown node lives; the last tick removes it, and `countdown` then
  // dangles.
  std::string seconds() { return countdown->findChild("txtTimer")->getComponent<engine::Label>()->text; }
  // Tests call this while the results node is still switched off, so the lookup has to reach
  // inactive nodes.
  node_jieSuan* results() { return engine.find("Canvas/node_ui/node_jieSuan")->getComponent<node_jieSuan>(); }
  // Enters the level and draws a stroke of `points` points; returns the time the stroke ended.
  double playStroke(int points) {
    l = enter("7");
    countdown = l->node_daoJiShi.get();
    // Each point costs one unit of ink. At 0.12 apart, even 67 points stay on a straight line from
    // x = -4 to 3.92.
    stroke({-4, 0}, {0.12f, 0}, points);
    lift();
    return engine.time().time;
  }
  level* l = nullptr;
  engine::Node* countdown = nullptr;
};

// Later checks wait against `released` rather than chaining runSeconds, whose overshoot of up to a
// frame per call would add up. Just after 6 s the label reads 10 - 6 = 4, just after 7 s it reads
// 3 and pulses.
TEST_F(CountdownTest, WaitsWhileDrawingThenTicksAndWinsTenSecondsAfterTheStroke) {
  l = enter("7");
  countdown = l->node_daoJiShi.get();
  stroke({-2, 0}, {0.2f, 0}, 3);
  runSeconds(3);  // the finger stays down: no tick
  EXPECT_EQ(seconds(), "10");
  lift();
  const double released = engine.time().time;
  runSeconds(1.01);
  EXPECT_EQ(seconds(), "9");
  while (engine.time().time < released + 6.05) frames(1);
  EXPECT_EQ(seconds(), "4");
  EXPECT_FLOAT_EQ(countdown->localScale().x, 1);  // no pulse above 3
  while (engine.time().time < released + 7.05) frames(1);
  EXPECT_EQ(seconds(), "3");
  EXPECT_GT(countdown->localScale().x, 1.1f);
  runSeconds(0.3);
  EXPECT_FLOAT_EQ(countdown->localScale().x, 1);
  while (engine.time().time < released + 9.95) frames(1);
  // The win is bracketed: undecided at 9.95 s, decided about a tenth of a second later.
  EXPECT_FALSE(game->gameOver);
  runSeconds(0.1);
  EXPECT_TRUE(game->gameOver);
  EXPECT_EQ(l->node_daoJiShi, nullptr);  // removed with its last tick
  node_jieSuan* screen = results();
  EXPECT_TRUE(screen->win);
  EXPECT_EQ(screen->jiangLiJinBi, 35);
  EXPECT_EQ(screen->comeFromID, 7);
  EXPECT_EQ(screen->deFen, 3);  // 97 of 100 left
}

TEST_F(CountdownTest, StarsComeFromTheInkGauge) {
  struct Case {
    int pointsDrawn, stars;
  } cases[] = {{30, 3}, {50, 2}, {67, 1}};  // 70, 50 and 33 of 100 left
  // The last case sits on the bound: 67 points leave 33 of 100, a share of 0.33, hence one star.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointsDrawn);
    playStroke(c.pointsDrawn);
    runSeconds(10.1);
    EXPECT_FLOAT_EQ(l->dqsyylNum, 100.f - static_cast<float>(c.pointsDrawn));
    EXPECT_TRUE(game->gameOver);
    EXPECT_EQ(results()->deFen, c.stars);
    // Back to play as the HUD's level entry does it: old level gone, attempt undecided.
    runSeconds(0.5);
    // The half second before this outlasts the 0.4 s hand-over; hiding the results sooner would be
    // undone when they open.
    Global::destroyAllChildren(engine.find(scene_names::kLevelContainer));
    results()->node().setActive(false);
    // Left set, this flag would make the next level's countdown stop without a win.
    game->gameOver = false;
    drawer->node().setActive(true);
    engine.find(scene_names::kLevelHud)->setActive(true);
    frames(1);
  }
}

TEST_F(CountdownTest, ADecidedAttemptStopsTheCountdownWithoutAWin) {
  playStroke(3);
  runSeconds(2.5);
  // Setting the flag directly skips showNode_jieSuan, so the results can only change if the
  // countdown itself reports a win.
  game->gameOver = true;
  frames(1);
  frames(1);
  EXPECT_EQ(l->node_daoJiShi, nullptr);
  // Runs well past the moment the countdown would have won, about 7.5 s after the decision.
  runSeconds(10);
  EXPECT_FALSE(results()->win);
  EXPECT_FALSE(results()->node().activeSelf());
}

TEST_F(CountdownTest, LengthOfOneWinsOneSecondAfterTheStroke) {
  l = enter("7");
  // Shortened before the stroke, because ticking starts when the finger lifts.
  l->node_daoJiShi->getComponent<node_daoJiShi>()->second = 1;
  stroke({-2, 0}, {0.2f, 0}, 3);
  lift();
  runSeconds(0.98);
  EXPECT_FALSE(game->gameOver);
  runSeconds(0.05);
  EXPECT_TRUE(game->gameOver);
}

TEST_F(CountdownTest, ResultsOpenFourTenthsOfASecondAfterTheDecision) {
  engine::Node* hud = engine.find(scene_names::kLevelHud);
  bool calledBack = false;
  // The flag, the hidden HUD and the result values take effect within the call; showing the screen
  // and calling back wait. Checks at 0.38 s and 0.43 s bracket that delay.
  game->showNode_jieSuan(true, 35, 7, 2, [&] { calledBack = true; });
  EXPECT_TRUE(game->gameOver);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_TRUE(results()->win);
  EXPECT_EQ(results()->jiangLiJinBi, 35);
  EXPECT_EQ(results()->comeFromID, 7);
  EXPECT_EQ(results()->deFen, 2);
  runSeconds(0.38);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(results()->node().activeSelf());
  EXPECT_FALSE(calledBack);
  runSeconds(0.05);
  EXPECT_TRUE(results()->node().activeSelf());
  EXPECT_TRUE(calledBack);
}

TEST_F(CountdownTest, GameAreaActivationMakesSureALevelNumberExists) {
  EXPECT_EQ(engine.time().targetFrameRate, node_game::kTargetFrameRate);
  PlayerData::setNowGuanQiaID(0);
  game->gameOver = true;
  // Switching off and on reruns the activation step, which replaces the stored 0 with level 1 and
  // clears the decided flag. A stored 4 is kept.
  game->node().setActive(false);
  game->node().setActive(true);
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 1);
  EXPECT_EQ(game->nowGuanQiaID, 1);
  EXPECT_FALSE(game->gameOver);
  PlayerData::setNowGuanQiaID(4);
  game->node().setActive(false);
  game->node().setActive(true);
  EXPECT_EQ(game->nowGuanQiaID, 4);
}

}  // namespace
