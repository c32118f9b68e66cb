// Timed work on the fixed clock: when each kind resumes and when it stops with its owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/task/scheduler.h"

namespace engine {
namespace {

class Owner : public Component {
 public:
  ENGINE_COMPONENT(Owner)
};

class TaskTest : public ::testing::Test {
 protected:
  TaskTest() { owner = engine.createNode("owner")->addComponent<Owner>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  Engine engine;
  Owner* owner;
  std::vector<std::string> ran;
};

TEST_F(TaskTest, EachKindResumesAtItsTime) {
  owner->afterFrames(2, [&] { ran.push_back("frames2@" + std::to_string(engine.time().frameCount)); });
  owner->afterSeconds(0.1, [&] { ran.push_back("sec@" + std::to_string(engine.time().frameCount)); });
  owner->atEndOfFrame([&] { ran.push_back("eof@" + std::to_string(engine.time().frameCount)); });
  owner->afterPhysicsStep([&] { ran.push_back("phys@" + std::to_string(engine.time().fixedStepCount)); });
  frames(7);
  // Frame 1 ends first; the first physics step comes in frame 2 (0.033 s ≥ 0.02 s); 0.1 s is
  // reached in frame 6 (6/60 = 0.1).
  EXPECT_EQ(ran, (std::vector<std::string>{"eof@1", "phys@1", "frames2@2", "sec@6"}));
}

TEST_F(TaskTest, RepeatingCallRunsOnScheduleUntilCancelled) {
  int count = 0;
  TaskId id = owner->invokeRepeating(0.5, 1.0, [&] { ++count; });
  frames(30);  // 0.5 s
  EXPECT_EQ(count, 1);
  frames(60);  // 1.5 s
  EXPECT_EQ(count, 2);
  owner->cancelTask(id);
  frames(120);
  EXPECT_EQ(count, 2);
}

TEST_F(TaskTest, TasksStopOnDeactivationTimedCallsOnlyOnDestruction) {
  int task = 0, timed = 0;
  owner->everyFrame([&] { ++task; return true; });
  owner->invokeRepeating(0, 1.0 / 60, [&] { ++timed; });
  frames(3);
  EXPECT_EQ(task, 3);
  EXPECT_EQ(timed, 3);
  owner->node().setActive(false);
  frames(3);
  owner->node().setActive(true);
  frames(3);
  EXPECT_EQ(task, 3);  // a deactivated node's tasks are gone for good
  EXPECT_EQ(timed, 9);
  owner->node().destroy();
  frames(3);
  EXPECT_EQ(timed, 10);  // the frame that queued the destruction still runs it
  EXPECT_EQ(engine.tasks().size(), 0u);
}

TEST_F(TaskTest, LoopingTaskEndsWhenItSaysSoAndMayScheduleMore) {
  int steps = 0;
  bool chained = false;
  owner->everyPhysicsStep([&] {
    ++steps;
    if (steps == 3) owner->afterFrames(1, [&] { chained = true; });
    return steps < 3;
  });
  frames(10);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(chained);
}

}  // namespace
}  // namespace engine
