// The engine's pause: what a paused frame holds (game time, fixed steps, updates, tasks, tweens)
// and what goes on (the real clock, nodes that run while paused, the ad SDK), the pointer the
// game sees across a pause, the test-mode ad SDK covering the game, and the window's focus.
// Sound: audio_test.cpp.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_system.h"
#include "engine/ads/ad_stand_in.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/window.h"
#include "engine/task/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"

namespace engine {
namespace {

// Every frame in these tests advances the engine by this much, so a frame count is also a time: 30
// frames make half a second and 180 make three seconds.
constexpr double kDt = 1.0 / 60;

// Counts its hooks and what the game's pointer did in each update.
struct PauseProbe : Component {
  ENGINE_COMPONENT(PauseProbe)
  void fixedUpdate() override { ++fixedSteps; }
  void update() override {
    ++updates;
    Input& input = engine().input();
    // The edges are kept in the order they were seen, so a test can compare the whole history with
    // one vector. A lost, repeated or swapped down or up changes it.
    if (input.wentDown()) pointer.push_back("down");
    if (input.wentUp()) pointer.push_back("up");
    // Counts updates and not time: a press held over three updates adds 3, and the update that
    // sees the release adds nothing.
    if (input.held()) ++heldFrames;
  }
  void lateUpdate() override { ++lateUpdates; }
  int fixedSteps = 0, updates = 0, lateUpdates = 0, heldFrames = 0;
  std::vector<std::string> pointer;
};

// Runs two probes side by side, one on an ordinary node and one that goes on during a pause. Where
// their counts part, the pause made the difference.
class PauseTest : public ::testing::Test {
 protected:
  PauseTest() {
    // Pointer positions below are in pixels of this screen, so {540, 960} is its middle.
    engine.camera().screenWidth = 1080;
    engine.camera().screenHeight = 1920;
    game = engine.createNode("game")->addComponent<PauseProbe>();
    overlayNode = engine.createNode("overlay");
    overlayNode->setRunsWhilePaused(true);
    // The probe sits on a child, while the flag is set on its parent: the updates it gets while
    // paused also prove that the flag reaches down the tree.
    overlay = engine.createNode("probe", overlayNode)->addComponent<PauseProbe>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kDt);
  }

  Engine engine;
  PauseProbe* game = nullptr;
  Node* overlayNode = nullptr;
  PauseProbe* overlay = nullptr;
};

TEST_F(PauseTest, APausedFrameHoldsTheGameAndRunsWhatRunsWhilePaused) {
  int taskRuns = 0, tweenSteps = 0;
  bool delayDone = false;
  engine.tasks().everyFrame(*game, [&] { ++taskRuns; return true; });
  engine.tweens().value(0.f, 1.f, 1.0, [&](float) { ++tweenSteps; });
  // Needs 30 frames of game time. 20 pass before the pause, which leaves 10 for after it.
  engine.tweens().delay(0.5, [&] { delayDone = true; });
  frames(20);  // a third of a second of play
  const double gameTime = engine.time().time;
  // The counts are taken before the pause and compared after it, so the test doesn't depend on how
  // many fixed steps fit into 20 frames.
  const int fixed = game->fixedSteps, updates = game->updates, tasks = taskRuns, steps = tweenSteps;
  ASSERT_FALSE(delayDone);

  engine.setPaused(PauseReason::Background, true);
  EXPECT_FALSE(engine.paused()) << "a pause takes effect at the next frame";
  // Two seconds is longer than what is left of the delay (1/6 s) and of the tween (2/3 s). Had
  // either followed the real clock, it would have finished in here.
  frames(120);
  EXPECT_TRUE(engine.paused());
  EXPECT_DOUBLE_EQ(engine.time().time, gameTime);
  EXPECT_EQ(engine.time().deltaTime, 0);
  // 20 frames of play and 120 paused ones: the real clock counts both.
  EXPECT_NEAR(engine.time().realTime, 140 * kDt, 1e-9);
  EXPECT_EQ(game->fixedSteps, fixed);
  EXPECT_EQ(game->updates, updates);
  EXPECT_EQ(taskRuns, tasks);
  EXPECT_EQ(tweenSteps, steps);
  EXPECT_FALSE(delayDone) << "the game's delays wait";
  EXPECT_EQ(overlay->updates, 140);
  EXPECT_EQ(overlay->lateUpdates, 140);
  EXPECT_EQ(overlay->fixedSteps, fixed) << "no fixed steps for anyone while paused";

  // It goes on where it was: the delay ends 0.5 s of game time after it began.
  engine.setPaused(PauseReason::Background, false);
  // Brings the game to 29 frames, or 0.483 s, just short of the delay's end. The next frame is the
  // 30th. The first frame after the release already counts as play, otherwise the delay would end
  // one frame later.
  frames(9);
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(delayDone);
  frames(1);
  EXPECT_TRUE(delayDone);
  EXPECT_NEAR(engine.time().time, gameTime + 10 * kDt, 1e-9);
}

TEST_F(PauseTest, APressCutByAPauseEndsForTheGameWhereItLastSawIt) {
  engine.input().pointerDown({300, 900});
  // These two frames and the one after the move are the three held frames checked at the end.
  frames(2);
  engine.input().pointerMove({400, 900});
  frames(1);
  EXPECT_EQ(game->pointer, std::vector<std::string>{"down"});
  engine.setPaused(PauseReason::Background, true);
  frames(3);
  // Both the move and the release happen while the game's probe gets no updates, so it can learn
  // of the release only after the pause.
  engine.input().pointerMove({900, 200});
  engine.input().pointerUp();
  frames(3);
  engine.setPaused(PauseReason::Background, false);
  frames(1);
  // The release shows up in the first update after the pause, though the finger left the screen
  // earlier.
  EXPECT_EQ(game->pointer, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(game->heldFrames, 3);
  EXPECT_FLOAT_EQ(engine.input().pointerScreen().x, 400) << "not where the pointer went meanwhile";
  // Further frames must not deliver the same release a second time.
  frames(2);
  EXPECT_EQ(game->pointer.size(), 2u);
}

TEST_F(PauseTest, APressMadeDuringAPauseIsNeverTheGames) {
  int gameClicks = 0, overlayClicks = 0;
  Node* canvas = engine.createNode("Canvas");
  // At this scale the button's 400 units are 4 world units, centred on the canvas.
  canvas->setLocalScale({0.01f, 0.01f});
  canvas->rect().size = {1080, 1920};
  Node* gameButton = engine.createNode("btn", canvas);
  gameButton->rect().size = {400, 400};
  gameButton->addComponent<Button>()->addListener([&] { ++gameClicks; });

  engine.setPaused(PauseReason::Background, true);
  // A pause holds only from the next frame, so one has to pass before the press counts as made
  // during the pause.
  frames(1);
  engine.input().pointerDown({540, 960});
  frames(1);
  engine.input().pointerUp();
  frames(1);
  EXPECT_EQ(gameClicks, 0) << "the game's buttons take nothing while paused";

  // A press that outlives the pause: the game sees neither it nor its release.
  engine.input().pointerDown({540, 960});
  frames(1);
  engine.setPaused(PauseReason::Background, false);
  // The press is still down while the game runs again. These are the frames in which it could
  // wrongly count as held.
  frames(3);
  engine.input().pointerUp();
  frames(1);
  // Covers both presses so far: the tap that began and ended in the pause, and the one that
  // outlived it.
  EXPECT_TRUE(game->pointer.empty());
  EXPECT_EQ(game->heldFrames, 0);
  EXPECT_EQ(gameClicks, 0);

  // What runs while paused takes its taps.
  Node* overlayCanvas = engine.createNode("OverlayCanvas");
  overlayCanvas->setRunsWhilePaused(true);
  // Same place, scale and size as the game's canvas, so the tap at the same point lands on this
  // button too.
  overlayCanvas->setLocalScale({0.01f, 0.01f});
  overlayCanvas->rect().size = {1080, 1920};
  Node* overlayButton = engine.createNode("btn", overlayCanvas);
  overlayButton->rect().size = {400, 400};
  overlayButton->addComponent<Button>()->addListener([&] { ++overlayClicks; });
  engine.setPaused(PauseReason::Background, true);
  frames(1);
  engine.input().pointerDown({540, 960});
  frames(1);
  engine.input().pointerUp();
  frames(1);
  EXPECT_EQ(overlayClicks, 1);
  engine.setPaused(PauseReason::Background, false);
  // Lets the pause end before the press is made, otherwise the press would belong to the pause
  // like the one above.
  frames(1);
  engine.input().pointerDown({540, 960});
  frames(1);
  EXPECT_EQ(game->pointer, std::vector<std::string>{"down"}) << "the next press is the game's again";
}

TEST_F(PauseTest, AFullScreenAdCoversTheGameUntilItsDismissalIsDelivered) {
  AdStandIn* standIn = engine.ads().testMode();
  ASSERT_NE(standIn, nullptr);
  standIn->settings().initLatency = 0;
  // Three seconds are 180 frames, which the frame counts below are built around.
  standIn->settings().dismissAfter = 3.0;
  standIn->settings().presentation = AdStandIn::Presentation::Timer;
  AdMediation& ads = engine.ads().mediation();
  const std::string unit = "0123456789abcdef";
  ads.initialize();
  frames(1);
  ads.load(AdKind::Interstitial, unit);
  frames(40);
  ASSERT_TRUE(ads.isReady(AdKind::Interstitial, unit));
  int hidden = 0;
  bool pausedWhenHidden = false;
  ads.events(AdKind::Interstitial).hidden.attach([&](const std::string&, const AdInfo&) {
    ++hidden;
    // The pause state has to be read inside the callback, since by the time the test looks again
    // the pause may have ended.
    pausedWhenHidden = engine.paused();
  });

  ads.show(AdKind::Interstitial, unit);
  const double gameTime = engine.time().time;
  frames(1);
  EXPECT_TRUE(engine.paused());
  // With the frame before, 179 frames or 2.98 s: the ad is still up.
  frames(178);  // the ad's own timer runs on the real clock
  EXPECT_TRUE(engine.paused());
  EXPECT_EQ(hidden, 0);
  // Two frames and not one, which takes the ad's clock clearly past 3 s instead of landing on the
  // limit, where rounding would decide.
  frames(2);
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(pausedWhenHidden) << "its closing action runs before the game goes on";
  EXPECT_DOUBLE_EQ(engine.time().time, gameTime);
  frames(1);
  EXPECT_FALSE(engine.paused());
}

TEST_F(PauseTest, TheWindowsFocusAndMinimisingAreTheBackgroundPause) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // SDL's event queue is shared by the whole process, so events left from elsewhere would be
  // pumped together with the ones sent here.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  WindowEvents events;
  // Sends one event through the real SDL queue and returns whether the background pause is now
  // held. That answer changes at once, unlike engine.paused(), which waits for the next frame, so
  // the calls further down need no frames between them.
  auto send = [&](Uint32 type, Uint8 windowEvent) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
    EXPECT_TRUE(events.pump(engine));
    return engine.pauseHeld(PauseReason::Background);
  };
  engine.input().pointerDown({300, 900});
  frames(1);
  EXPECT_TRUE(send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST));
  frames(1);
  EXPECT_FALSE(send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED));
  frames(1);
  // The test never calls pointerUp, so the release can only come from the loss of focus.
  EXPECT_EQ(game->pointer, (std::vector<std::string>{"down", "up"})) << "the press was let go";
  EXPECT_TRUE(send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(send(SDL_APP_WILLENTERBACKGROUND, 0));
  EXPECT_FALSE(send(SDL_APP_DIDENTERFOREGROUND, 0));
  EXPECT_FALSE(send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED)) << "other window events change nothing";
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace engine
