// The hive: idle until released, then a batch of bees on the interval, each beside the hive and
// aimed at the hive's dog; nothing once the hive is gone.
#include <vector>

#include "actors/Bee.h"
#include "actors/node_miFengWo.h"
#include "audio/audio_controller.h"
#include "engine/audio/audio_source.h"
#include "foundation/player_data.h"
#include "tests/actors/actor_fixture.h"

namespace {

class HiveTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    PlayerData::setDangQianXuanZePiFu("ndog_1");
    PlayerData::setShengYin(1);
    dog = spawn("prefab/actors/dog", {0, -2000});
    hiveNode = spawn("prefab/actors/hive", {-300, 500});
    hive = hiveNode->getComponent<node_miFengWo>();
    hive->node_muBiao = dog;
  }
  std::vector<Bee*> bees() const {
    std::vector<Bee*> out;
    content->getComponentsInChildren(out);
    return out;
  }
  // Frames until game time reaches t (the clock starts at 0 with the first frame).
  void until(double t) {
    while (engine.time().time + kFrame < t + 1e-9) frames(1);
  }
  engine::Node* dog = nullptr;
  engine::Node* hiveNode = nullptr;
  node_miFengWo* hive = nullptr;
};

TEST_F(HiveTest, StaysIdleUntilReleased) {
  seconds(1);
  EXPECT_TRUE(bees().empty());
}

TEST_F(HiveTest, ReleasesItsBatchOnTheIntervalAsSiblingsAimedAtItsDog) {
  hive->ziDanShuLiang = 3;
  hive->go = true;
  frames(1);
  EXPECT_FALSE(hive->go);
  EXPECT_TRUE(bees().empty());  // the first timer fires at the next tween update
  frames(1);
  ASSERT_EQ(bees().size(), 1u);
  const double released = engine.time().time;
  Bee* first = bees()[0];
  EXPECT_EQ(first->node().parent(), content);
  EXPECT_TRUE(first->node_muBiao == dog);
  EXPECT_EQ(first->node().localPosition().xy(), hiveNode->localPosition().xy());
  until(released + 0.168 - kFrame);
  EXPECT_EQ(bees().size(), 1u);
  until(released + 0.168 + kFrame);
  EXPECT_EQ(bees().size(), 2u);
  until(released + 0.336 + kFrame);
  EXPECT_EQ(bees().size(), 3u);
  seconds(1);
  EXPECT_EQ(bees().size(), 3u);
  // Releasing plays nothing: the swarm's sound is the level's.
  auto* audio = engine.find("node_yinXiao")->getComponent<AudioController>();
  for (auto& source : audio->effectList) EXPECT_FALSE(source && source->isPlaying());
}

TEST_F(HiveTest, EmptyBatchReleasesNothingButStillClearsTheRequest) {
  for (int count : {0, -2}) {
    hive->ziDanShuLiang = count;
    hive->go = true;
    seconds(0.5);
    EXPECT_FALSE(hive->go);
    EXPECT_TRUE(bees().empty());
  }
}

TEST_F(HiveTest, TimersOfADestroyedHiveReleaseNothing) {
  hive->ziDanShuLiang = 3;
  hive->go = true;
  frames(2);
  ASSERT_EQ(bees().size(), 1u);
  hiveNode->destroy();
  seconds(1);
  EXPECT_EQ(bees().size(), 1u);  // the released bee stays: it is not the hive's child
}

TEST_F(HiveTest, AHiveWithoutABeeTemplateLogsAndGoesOn) {
  hive->node_miFeng = engine::TemplateRef{"prefab/actors/no_such_bee", nullptr};
  hive->go = true;
  frames(3);
  EXPECT_TRUE(bees().empty());
  EXPECT_TRUE(logHas("hive.release:"));
}

}  // namespace
