// Tweens on the fixed 1/60 s clock: when they start and end, their values, loops, killing, and
// what happens when their target or the node that made them goes away.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Steps an engine by a fixed frame time and checks what tweens have written to nodes, components
// or captured variables by a given frame. Tests ask the manager for a tween, chain its settings,
// advance with frames() and then compare, often one frame before and one frame after a boundary.
// Completion callbacks bump local counters, so a missing, repeated or unwanted completion shows up
// as a wrong number. Starter lets a test create tweens from inside a frame, where the moment of
// creation decides which update runs them first.
constexpr double kFrame = 1.0 / 60;

class Tint : public Component {
 public:
  ENGINE_COMPONENT(Tint)
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }

 private:
  // Alpha starts at 1 and the other channels differ from one another, so a fade that touched them
  // would show in the colour compared in WorldAndRelativeForms.
  Color color_{0.2f, 0.4f, 0.6f, 1};
};

// Runs a piece of code in its update hook, once.
class Starter : public Component {
 public:
  ENGINE_COMPONENT(Starter)
  std::function<void()> once;
  void update() override {
    // The function is moved out before it is called, so the member is already empty while it runs.
    // The next update then finds nothing to run, and the code may assign a new function to the
    // member without destroying the one being executed.
    if (once) std::exchange(once, nullptr)();
  }
};

class TweenTest : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  int64_t frameCount() const { return engine.time().frameCount; }
  Engine engine;
  TweenManager& tweens = engine.tweens();
};

TEST_F(TweenTest, ZeroSecondTweenCompletesAtTheNextTweenUpdate) {
  Node* node = engine.createNode("n");
  node->setLocalPosition(Vec3{0, 0, 5});
  int64_t doneAt = -1;
  // The completion can still be attached after the call that makes the tween, because even a
  // zero-second tween does not finish before an engine frame.
  tweens.moveLocalZ(node, 0, 0).onComplete([&] { doneAt = frameCount(); });
  frames(1);
  EXPECT_EQ(doneAt, 1);
  EXPECT_EQ(node->localPosition().z, 0);

  // Made during a frame (an update hook, or another tween's completion): the next frame's update.
  std::vector<int64_t> done;
  node->addComponent<Starter>()->once = [&] {
    tweens.delay(0, [&] {
      done.push_back(frameCount());
      tweens.delay(0, [&] { done.push_back(frameCount()); });
    });
  };
  frames(4);
  // One frame has passed already. The hook runs in frame 2, so its delay ends in frame 3, and the
  // delay made by that completion ends in frame 4, not within the same update.
  EXPECT_EQ(done, (std::vector<int64_t>{3, 4}));
}

// The tween in the test lasts one second from 10 to 20, so frame / 60 is the progress. For OutQuad
// at frame 15 that is 0.25, eased to 1 - 0.75 * 0.75 = 0.4375, giving 14.375.
struct EaseCase {
  Ease ease;
  int frame;
  float expected;
};

class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTest, ValueAtAKnownTime) {
  float seen = -1;
  tweens.value(10.f, 20.f, 1.0, [&](float v) { seen = v; }).setEase(GetParam().ease);
  frames(GetParam().frame);
  EXPECT_NEAR(seen, GetParam().expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(TweenTimes, TweenEaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 15, 12.5f}, EaseCase{Ease::Linear, 45, 17.5f},
                                           EaseCase{Ease::OutQuad, 15, 14.375f}, EaseCase{Ease::OutQuad, 30, 17.5f},
                                           EaseCase{Ease::InQuad, 30, 12.5f}, EaseCase{Ease::Linear, 60, 20.f},
                                           EaseCase{Ease::OutBack, 60, 20.f}));

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Vec2 seen;
  tweens.value(Vec2{0, 0}, Vec2{4, -4}, 1.0, [&](Vec2 v) { seen = v; });
  frames(30);
  // Half the time gives 1 - 0.5 * 0.5 = 0.75 of the way, on both components.
  EXPECT_NEAR(seen.x, 3.f, 1e-4);
  EXPECT_NEAR(seen.y, -3.f, 1e-4);
}

TEST(TweenEaseCurveTest, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  // Walks the enum by number, so it depends on Linear and InOutBounce being the first and last
  // curves. A curve placed outside that range would not be checked here.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(applyEase(static_cast<Ease>(e), 0), 0, 1e-5) << e;
    EXPECT_NEAR(applyEase(static_cast<Ease>(e), 1), 1, 1e-5) << e;
  }
  struct Point {
    Ease ease;
    float t, expected;
  };
  // Points that tell the curves apart. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125 and mirrors to
  // 0.875 at 0.75. OutBounce first touches 1 at 1 / 2.75, and InBounce is 0 at the mirrored time.
  for (const Point& p : {Point{Ease::InQuad, 0.5f, 0.25f}, Point{Ease::InOutQuad, 0.25f, 0.125f},
                         Point{Ease::InOutQuad, 0.75f, 0.875f}, Point{Ease::InCubic, 0.5f, 0.125f},
                         Point{Ease::OutCubic, 0.5f, 0.875f}, Point{Ease::InOutCubic, 0.5f, 0.5f},
                         Point{Ease::OutSine, 0.5f, 0.70710677f}, Point{Ease::InSine, 0.5f, 0.29289323f},
                         Point{Ease::OutBounce, 1 / 2.75f, 1.f}, Point{Ease::InBounce, 1 - 1 / 2.75f, 0.f},
                         Point{Ease::InOutSine, 0.5f, 0.5f}})
    EXPECT_NEAR(applyEase(p.ease, p.t), p.expected, 1e-5) << static_cast<int>(p.ease) << " at " << p.t;
  // Overshooting curves leave 0..1 on the way.
  EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1.f);
  EXPECT_LT(applyEase(Ease::InBack, 0.2f), 0.f);
  EXPECT_GT(applyEase(Ease::OutElastic, 0.1f), 1.f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
  Node* node = engine.createNode("n");
  tweens.moveLocal(node, {10, 0, 0}, 0.5).setEase(Ease::Linear).setDelay(0.5);
  frames(20);
  node->setLocalPosition(Vec3{4, 0, 0});  // moved by someone else while the tween waits
  frames(10);
  // Frame 30 is exactly the end of the delay, so the tween has made no progress and x keeps the
  // value set from outside.
  EXPECT_EQ(node->localPosition().x, 4);
  frames(15);
  EXPECT_NEAR(node->localPosition().x, 7, 1e-4);  // halfway from 4, not from 0

  int64_t firedAt = -1;
  tweens.delay(0.4, [&] { firedAt = frameCount(); });
  const int64_t madeAt = frameCount();
  frames(30);
  // 0.4 s is 24 frames, counted from when the delay was made, not from the start of the engine.
  EXPECT_EQ(firedAt, madeAt + 24);
}

// One loop takes 30 frames. Frame 36 is 0.2 into the second loop, which reads 0.2 when restarting
// but 0.8 when running backwards. Frame 66 is 0.2 into the third, forwards again. A yoyo with an
// even number of loops therefore ends at its start value.
struct LoopCase {
  int loops;
  LoopType type;
  int sampleFrame;
  float atSample;
  float atEnd;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsPlayTheirWayAndCompleteOnceAtTheEnd) {
  const LoopCase& c = GetParam();
  float seen = -1;
  int completions = 0;
  tweens.value(0.f, 1.f, 0.5, [&](float v) { seen = v; })
      .setEase(Ease::Linear)
      .setLoops(c.loops, c.type)
      .onComplete([&] { ++completions; });
  frames(c.sampleFrame);
  EXPECT_NEAR(seen, c.atSample, 1e-4);
  // Stops one frame short of the end: for three loops sampled at 36 this is 90 - 36 - 1 = 53 more
  // frames. A case must sample before its last frame, or the count turns negative and no frame
  // runs.
  frames(30 * c.loops - c.sampleFrame - 1);
  EXPECT_EQ(completions, 0);
  frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(seen, c.atEnd, 1e-4);
  frames(60);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(TweenLoops, TweenLoopTest,
                         ::testing::Values(LoopCase{3, LoopType::Restart, 36, 0.2f, 1.f},
                                           LoopCase{2, LoopType::Yoyo, 36, 0.8f, 0.f},
                                           LoopCase{3, LoopType::Yoyo, 66, 0.2f, 1.f}));

TEST_F(TweenTest, EndlessLoopBreathesAndNeverCompletes) {
  Node* node = engine.createNode("button");
  node->setLocalScale({1, 1});
  bool completed = false;
  Tween breath = tweens.scaleTo(node, 0.92f, 1.2).setLoops(-1, LoopType::Yoyo).onComplete([&] { completed = true; });
  // A pass is 1.2 s, or 72 frames. After an even number of passes the scale is back at 1, and
  // after the eleventh it is at 0.92.
  frames(72 * 10);  // ten passes: back at the start
  EXPECT_NEAR(node->localScale().x, 1.f, 1e-4);
  frames(72);
  EXPECT_NEAR(node->localScale().y, 0.92f, 1e-4);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(breath.isActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  Node* node = engine.createNode("n");
  int completions = 0;
  Tween a = tweens.moveLocal(node, {10, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] { ++completions; });
  frames(30);
  // A plain kill leaves the node where the last frame put it, halfway at 5, and runs no
  // completion.
  a.kill();
  frames(60);
  EXPECT_NEAR(node->localPosition().x, 5, 1e-4);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(a.isActive());

  Tween b = tweens.rotateTo(node, 270, 1).onComplete([&] { ++completions; });
  frames(10);
  b.kill(true);
  EXPECT_EQ(node->localRotation(), 270);  // straight to 270, not the short way round to −90
  EXPECT_EQ(completions, 1);
  b.kill(true);
  // The tween is gone, so neither the second kill nor the new settings may reach anything. The
  // completion given here would otherwise raise the count.
  b.setEase(Ease::InQuad).setLoops(3).onComplete([&] { ++completions; });  // dead handle: no effect
  frames(60);
  EXPECT_EQ(completions, 1);

  // Completing an endless tween stops it at the end of the loop it is in.
  Tween c = tweens.moveLocalZ(node, 3, 0.5).setLoops(-1).onComplete([&] { ++completions; });
  // 40 frames are two thirds of a second, within the second loop. Completing puts z at that loop's
  // end value and runs the completion once, even though the loops have no end of their own.
  frames(40);
  c.kill(true);
  EXPECT_EQ(node->localPosition().z, 3);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillTweensOfATargetLeavesOthersRunning) {
  Node* a = engine.createNode("a");
  Node* b = engine.createNode("b");
  Tint* tint = b->addComponent<Tint>();
  int completions = 0;
  tweens.moveLocal(a, {1, 0, 0}, 1).onComplete([&] { ++completions; });
  tweens.scaleTo(a, {2, 2}, 1).onComplete([&] { ++completions; });
  tweens.moveLocal(b, {0, 1, 0}, 1);
  tweens.fadeTo(tint, 0, 1);
  frames(10);
  // Completing puts both of a's tweens at their end values and runs their completions within this
  // call, so the checks below need no further frame.
  EXPECT_EQ(tweens.killTweensOf(a, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(a->localPosition().x, 1);
  EXPECT_EQ(a->localScale(), (Vec2{2, 2}));
  EXPECT_EQ(tweens.killTweensOf(tint), 1);  // the component's tween, not the node's
  // What remains is b's move: the fade belonged to the component, so killing by the component did
  // not touch it.
  EXPECT_EQ(tweens.activeCount(), 1u);
  frames(60);
  EXPECT_EQ(b->localPosition().y, 1);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, AReusedSlotIsNotReachedThroughAnOldHandle) {
  Tween old = tweens.delay(0, nullptr);
  frames(1);
  bool fired = false;
  Tween fresh = tweens.delay(0.1, [&] { fired = true; });
  // The old tween ended on the first frame, and its place may now hold the new one. If the old
  // handle reached it, the kill would stop it or the five-second delay would keep it from firing
  // within 6 frames.
  old.kill();
  old.setDelay(5);
  frames(6);
  EXPECT_TRUE(fired);
  EXPECT_FALSE(fresh.isActive());
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensSilently) {
  Node* node = engine.createNode("n");
  Tint* tint = engine.createNode("t")->addComponent<Tint>();
  int completions = 0;
  tweens.moveLocal(node, {5, 5, 0}, 1).onComplete([&] { ++completions; });
  tweens.colorTo(tint, Color{1, 0, 0, 1}, 1).onComplete([&] { ++completions; });
  frames(10);
  node->destroy();
  // Destroying the component alone is enough to stop its tween, although the node carrying it
  // stays.
  tint->destroy();
  frames(70);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, TargetlessTweenOutlivesTheNodeThatMadeIt) {
  Node* node = engine.createNode("starter");
  int fired = 0;
  float last = -1;
  node->addComponent<Starter>()->once = [&] {
    tweens.delay(0.5, [&] { ++fired; });
    tweens.value(0.f, 1.f, 0.5, [&](float v) { last = v; });
    Component* self = node->getComponent<Starter>();
    // This one has the component as its target, so it must stop with the node. If it completed,
    // fired would read 101 instead of 1.
    tweens.value(self, 0.f, 1.f, 0.5, [&](float) {}).onComplete([&] { fired += 100; });
  };
  // The hook runs in the first frame and its tweens get one update in the second, so they are
  // already under way when the node is destroyed.
  frames(2);
  node->destroy();
  frames(40);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(last, 1.f);
}

TEST_F(TweenTest, CompletionActionsMayKillMakeAndDestroy) {
  Node* bee = engine.createNode("bee");
  Node* other = engine.createNode("other");
  int otherDone = 0, laterDone = 0, made = 0;
  // Declared before the first tween so that its completion can capture it by reference. The handle
  // is assigned further down, well before the completion runs.
  Tween later;
  // As a recoil timer does: its completion stops every tween of its own node, itself included.
  tweens.moveLocalZ(bee, 0, 0.1).onComplete([&] {
    tweens.killTweensOf(bee);
    later.kill();
    bee->destroy();
    tweens.moveLocal(other, {1, 0, 0}, 0).onComplete([&] { ++made; });
  });
  tweens.scaleTo(bee, 2.f, 1).onComplete([&] { ++otherDone; });
  // Due on the same frame as the bee's move but made after it. The bee's completion kills it
  // first, so it must not complete in that update.
  later = tweens.moveLocal(other, {0, 9, 0}, 0.1).onComplete([&] { ++laterDone; });
  frames(6);
  EXPECT_EQ(made, 0);  // made during the frame: runs in the next one
  frames(60);
  EXPECT_EQ(otherDone, 0);
  EXPECT_EQ(laterDone, 0);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(other->localPosition().x, 1);
  EXPECT_EQ(engine.find("bee"), nullptr);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, WorldAndRelativeForms) {
  Node* parent = engine.createNode("parent");
  parent->setLocalPosition(Vec3{1, 1, 1});
  parent->setLocalScale({2, 2});
  Node* mover = engine.createNode("mover", parent);
  Node* diver = engine.createNode("diver", parent);
  diver->setLocalPosition(Vec3{3, 4, 0});
  Tint* tint = mover->addComponent<Tint>();
  tweens.moveWorld(mover, {5, 5, 3}, 0.2);
  tweens.moveWorldZ(diver, -1, 0.2);
  tweens.scaleTo(mover, {1, 0}, 0.2).setRelative();
  tweens.fadeTo(tint, 0.5f, 0.2);
  frames(12);
  // The parent sits at 1 with scale 2, so world 5 becomes local (5 - 1) / 2 = 2. Depth is not
  // scaled: world 3 becomes 3 - 1 = 2, and the diver's -1 becomes -2.
  EXPECT_NEAR(mover->localPosition().x, 2, 1e-5);
  EXPECT_NEAR(mover->localPosition().y, 2, 1e-5);
  EXPECT_NEAR(mover->localPosition().z, 2, 1e-5);  // depths add up the tree
  EXPECT_NEAR(diver->localPosition().z, -2, 1e-5);
  EXPECT_NEAR(diver->localPosition().x, 3, 1e-5);
  EXPECT_NEAR(diver->localPosition().y, 4, 1e-5);
  // Relative values are added to the starting scale: (1, 1) + (1, 0).
  EXPECT_EQ(mover->localScale(), (Vec2{2, 1}));
  EXPECT_EQ(tint->color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(TweenTest, BadInputIsLoggedAndHarmless) {
  const size_t before = log::lineCount();
  int fired = 0;
  Tween t = tweens.value(0.f, 1.f, -2.0, nullptr).onComplete([&] { ++fired; }).setLoops(0);
  tweens.moveLocal(nullptr, {1, 1, 1}, 1).setEase(Ease::OutBack).onComplete([&] { fired += 10; });
  // Three lines at least: the negative duration, the loop count of zero and the missing target.
  EXPECT_GE(log::lineCount(), before + 3);
  frames(1);
  // The first tween still completes, on the next frame. The one without a target does not, or
  // fired would be 11, and its chained settings must do no harm.
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(t.isActive());
}

}  // namespace
}  // namespace engine
