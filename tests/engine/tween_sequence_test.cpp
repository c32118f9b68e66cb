// Sequences on the fixed 1/60 s clock: placement, callbacks, loops, killing and targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Drives sequences frame by frame and compares values and callback times with numbers worked out
// by hand. A test builds a sequence from the manager's tweens, steps the engine with frames(),
// then reads the animated variable or node. Callbacks made by note() append to the shared events
// list, so one comparison covers what ran, in which order and on which frame. At 60 frames a
// second, a time in seconds times 60 gives the frame on which it is reached.
class TweenSequenceTest : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // The frame number is read when the callback runs, not when it is made, so "end@60" means the
  // callback ran during frame 60. The callback keeps this fixture's pointer and its own copy of
  // the text.
  std::function<void()> note(const std::string& what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
  }
  Engine engine;
  // Bound to the engine declared above it. Members are initialised in declaration order, so engine
  // has to stay first.
  TweenManager& tweens = engine.tweens();
  std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, PlacesTweensIntervalsAndCallbacksOnOneTimeline) {
  float a = -1, b = -1;
  Sequence seq = tweens.sequence();
  seq.appendCallback(note("start"))
      .appendInterval(0.5)
      .append(tweens.value(0.f, 10.f, 0.5, [&](float v) { a = v; }).setEase(Ease::Linear))
      .join(tweens.value(0.f, 1.f, 0.25, [&](float v) { b = v; }).setEase(Ease::Linear))
      .appendCallback(note("end"))
      .insert(0.25, tweens.delay(0.125, note("inserted")))
      .onComplete(note("done"));
  // The interval fills 0 to 0.5 and the appended tween 0.5 to 1. The joined one starts with it and
  // ends at 0.75, and the inserted delay ends at 0.25 + 0.125 = 0.375, so neither lengthens the
  // sequence.
  EXPECT_DOUBLE_EQ(seq.duration(), 1.0);
  frames(29);
  EXPECT_EQ(a, -1);  // the interval: nothing placed after it has started
  frames(16);
  // Frame 45 is 0.75 s: a is halfway through its half second, and b has just finished.
  EXPECT_NEAR(a, 5, 1e-4);
  EXPECT_EQ(b, 1);
  frames(14);
  EXPECT_TRUE(seq.isActive());
  frames(1);
  EXPECT_EQ(a, 10);
  EXPECT_FALSE(seq.isActive());
  // 0.375 s is 22.5 frames, so the inserted callback waits for frame 23. On frame 60 the callback
  // at the end of the timeline comes before the sequence's own completion.
  EXPECT_EQ(events, (std::vector<std::string>{"start@1", "inserted@23", "end@60", "done@60"}));
}

TEST_F(TweenSequenceTest, RestartLoopsReplayFromTheStartValuesEachStepRead) {
  Node* needle = engine.createNode("needle");
  needle->setLocalRotation(10);
  Sequence seq = tweens.sequence(needle);
  // Three steps of 6 frames make a pass of 18. Frame 9 is halfway from 10 to 60, which is 35, and
  // frame 15 is halfway from 60 to 0, which is 30. Frame 21 falls in the second pass's pause,
  // frame 27 repeats frame 9, and frame 36 is the end.
  seq.appendInterval(0.1)
      .append(tweens.rotateTo(needle, 60, 0.1).setEase(Ease::Linear))
      .append(tweens.rotateTo(needle, 0, 0.1).setEase(Ease::Linear))
      .setLoops(2)
      .onComplete(note("done"));
  frames(9);
  EXPECT_NEAR(needle->localRotation(), 35, 1e-3);
  frames(6);
  EXPECT_NEAR(needle->localRotation(), 30, 1e-3);  // the second step started from 60
  frames(6);
  EXPECT_NEAR(needle->localRotation(), 10, 1e-3);  // the second pass's pause: back at the start
  frames(6);
  EXPECT_NEAR(needle->localRotation(), 35, 1e-3);  // from 10 again, not on from 0
  frames(9);
  EXPECT_EQ(needle->localRotation(), 0);
  frames(30);
  EXPECT_EQ(events, (std::vector<std::string>{"done@36"}));
}

TEST_F(TweenSequenceTest, TweensInsideKeepTheirDelayAndCompleteOnEveryPass) {
  Node* node = engine.createNode("n");
  Sequence seq = tweens.sequence();
  seq.append(tweens.moveLocalZ(node, 1, 0).onComplete(note("snap")))
      .append(tweens.moveLocal(node, {10, 0, 1}, 0.2).setDelay(0.1).setEase(Ease::Linear))
      .setLoops(2);
  // The first tween takes no time; the second counts its delay too, 0.1 + 0.2.
  EXPECT_DOUBLE_EQ(seq.duration(), 0.3);
  frames(3);
  node->setLocalPosition(Vec3{4, 0, 1});  // during the inner delay: the move has not started
  frames(9);
  // Frame 12 is 0.2 s, so the move is halfway from 4 to 10. Had it read its start before the delay
  // ended, x would be 5.
  EXPECT_NEAR(node->localPosition().x, 7, 1e-4);
  frames(6);
  // The first pass ends on frame 18 and the second begins on that same frame, so the zero-length
  // tween completes again there and x is back at 4.
  EXPECT_EQ(events, (std::vector<std::string>{"snap@1", "snap@18"}));
  EXPECT_NEAR(node->localPosition().x, 4, 1e-4);
}

TEST_F(TweenSequenceTest, YoyoPlaysBackwardsAndCallbacksRunOncePerPass) {
  float x = -1;
  Sequence seq = tweens.sequence();
  seq.appendCallback(note("at0"))
      .append(tweens.value(0.f, 1.f, 0.5, [&](float v) { x = v; }).setEase(Ease::Linear))
      .appendCallback(note("atEnd"))
      .setLoops(2, LoopType::Yoyo)
      .onComplete(note("done"));
  frames(45);
  EXPECT_NEAR(x, 0.5, 1e-4);
  frames(15);
  EXPECT_EQ(x, 0);
  // The callback at the turn runs once, on frame 30, and not again as the backward pass leaves it.
  // The one at time 0 runs a second time when that pass arrives there.
  EXPECT_EQ(events, (std::vector<std::string>{"at0@1", "atEnd@30", "at0@60", "done@60"}));
}

TEST_F(TweenSequenceTest, EndlessPulseRepeatsWithItsPauseUntilItsTargetsTweensAreKilled) {
  Node* button = engine.createNode("btn");
  Sequence pulse = tweens.sequence(button);
  pulse.appendInterval(1)
      .append(tweens.scaleTo(button, {1.1f, 1.1f}, 0.4))
      .append(tweens.scaleTo(button, {1, 1}, 0.4))
      .setLoops(-1)
      .onComplete(note("done"));
  // A pass lasts 1 + 0.4 + 0.4 = 1.8 s, or 108 frames. Thirty frames into the sixth is 0.5 s,
  // still within its first second.
  frames(108 * 5 + 30);  // inside the pause of the sixth pass
  EXPECT_NEAR(button->localScale().x, 1, 1e-5);
  frames(54);  // the first half of that pass ends at 1.4 s
  EXPECT_NEAR(button->localScale().x, 1.1f, 1e-5);
  // One, although the two scale tweens inside have the same target: the sequence counts as a
  // whole.
  EXPECT_EQ(tweens.killTweensOf(button), 1);
  frames(60);
  EXPECT_NEAR(button->localScale().x, 1.1f, 1e-5);
  EXPECT_FALSE(pulse.isActive());
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequenceTest, KillingWithCompletionRunsWhatIsLeftOfTheTimeline) {
  Node* node = engine.createNode("n");
  Tween first = tweens.moveLocal(node, {4, 0, 0}, 1);
  Sequence seq = tweens.sequence();
  seq.append(first).appendCallback(note("between")).append(tweens.moveLocal(node, {4, 2, 0}, 1)).onComplete(note("done"));
  frames(30);
  seq.kill(true);
  EXPECT_EQ(node->localPosition(), (Vec3{4, 2, 0}));
  // Frame 30 is halfway through the first move, so everything after it happens at once, in
  // timeline order and stamped with the current frame.
  EXPECT_EQ(events, (std::vector<std::string>{"between@30", "done@30"}));
  EXPECT_FALSE(first.isActive());

  events.clear();
  Sequence stopped = tweens.sequence();
  stopped.append(tweens.moveLocal(node, {0, 0, 0}, 1)).appendCallback(note("never")).onComplete(note("never"));
  frames(30);
  stopped.kill();
  frames(60);
  EXPECT_TRUE(events.empty());
  // Under the default ease, half the time covers three quarters of the way, so x stops near 1,
  // clear of the 0 it was heading for.
  EXPECT_GT(node->localPosition().x, 0.5f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenSequenceTest, AGoneTweenTargetIsSkippedButAGoneSequenceTargetStopsTheSequence) {
  Node* mover = engine.createNode("mover");
  Node* owner = engine.createNode("owner");
  Sequence unowned = tweens.sequence();
  unowned.append(tweens.moveLocal(mover, {1, 0, 0}, 0.5).onComplete(note("mover"))).appendCallback(note("unowned"));
  Sequence owned = tweens.sequence(owner);
  owned.appendInterval(0.5).appendCallback(note("owned")).onComplete(note("owned done"));
  frames(5);
  mover->destroy();
  owner->destroy();
  frames(40);
  // The destroyed mover's tween keeps its half second on the timeline, so the callback after it
  // still comes on frame 30, but its own completion does not run. The owned sequence runs neither
  // of its callbacks.
  EXPECT_EQ(events, (std::vector<std::string>{"unowned@30"}));
}

TEST_F(TweenSequenceTest, RefusesTweensThatAlreadyRunAndGrowthOnceRunning) {
  Node* node = engine.createNode("n");
  Tween running = tweens.moveLocal(node, {1, 0, 0}, 0.5).setEase(Ease::Linear);
  frames(1);
  const size_t before = log::lineCount();
  Sequence seq = tweens.sequence();
  seq.append(running).append(tweens.value(0.f, 1.f, 0.1, nullptr).setLoops(-1));
  EXPECT_DOUBLE_EQ(seq.duration(), 0.1);  // the endless tween plays once; the running one is not taken
  frames(1);
  seq.appendInterval(5).appendCallback(note("late"));
  EXPECT_DOUBLE_EQ(seq.duration(), 0.1);
  // Four calls are refused or altered: the running tween, the endless loop, the late interval and
  // the late callback. The count is compared with an earlier reading, so lines logged before do
  // not matter.
  EXPECT_GE(log::lineCount(), before + 4);
  frames(28);
  EXPECT_EQ(node->localPosition().x, 1);  // still ran on its own
  EXPECT_FALSE(running.isActive());
  EXPECT_FALSE(seq.isActive());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace engine
