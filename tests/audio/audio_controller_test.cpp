// The audio controller: the stored switches and volume, the effect pool and its reuse, and the
// finished-playback task that ends a source one clip length after it started.
#include "audio/audio_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "foundation/player_data.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Clip lengths of the game's sounds (content/yinXiao).
constexpr double kErrorLength = 0.45;  // "错误通用声"

// Every test starts with music and effects switched on, a stored volume of 0.4 and a new
// controller on its own node. The sources the controller creates are components of that same node,
// so a test can compare effectList with what the node really holds.
class AudioControllerTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    PlayerData::setYinYue(1);
    PlayerData::setShengYin(1);
    // Differs from the explicit volumes the tests ask for, so a fallback to the stored value can
    // be told apart from them.
    PlayerData::setYinLiang(0.4f);
    controller = engine.createNode("node_yinXiao")->addComponent<AudioController>();
  }
  // Counts the sources on the node whether or not effectList knows them, which exposes one dropped
  // from the list but left behind on the node.
  size_t sourcesOnNode() const {
    size_t n = 0;
    for (auto& c : controller->node().components()) n += dynamic_cast<engine::AudioSource*>(c.get()) != nullptr;
    return n;
  }
  // Runs whole frames of 1/60 s until s has passed, so 0.2 takes 12 frames. The 1e-9 slack keeps
  // rounding in the summed time from adding another frame.
  void seconds(double s) {
    const double until = engine.time().time + s;
    while (engine.time().time < until - 1e-9) engine.frame(1.0 / 60);
  }
  // Owned by its node, so the fixture never deletes it.
  AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, SwitchesOffCreateNoSource) {
  PlayerData::setShengYin(0);
  controller->PlayEffect("btn1", false, -1);
  EXPECT_TRUE(controller->effectList.empty());
  // Any value but 1 is to count as off: effects were tried with 0 above, music is tried with 2
  // here.
  PlayerData::setYinYue(2);
  controller->PlayBgm("搞笑游戏配乐-轻松有趣俏皮可爱", 0.6f);
  controller->BGMReplay();
  EXPECT_FALSE(controller->bgmAudio);
  EXPECT_EQ(sourcesOnNode(), 0u);
  EXPECT_EQ(AudioController::find(engine, "test"), controller);
}

TEST_F(AudioControllerTest, VolumeMinusOneIsTheStoredVolume) {
  // Only -1 falls back to the stored 0.4; 0 is a real request for silence and must stay 0.
  struct Case {
    float asked, expected;
  } cases[] = {{-1.f, 0.4f}, {0.f, 0.f}, {0.7f, 0.7f}};
  for (const Case& c : cases) {
    controller->PlayEffect("btn1", false, c.asked);
    ASSERT_FALSE(controller->effectList.empty());
    // No time passes between rounds, so the earlier effects are still playing and each new one is
    // added at the back of the list.
    EXPECT_FLOAT_EQ(controller->effectList.back()->volume(), c.expected) << c.asked;
    controller->PlayBgm("搞笑游戏配乐-轻松有趣俏皮可爱", c.asked);
    EXPECT_FLOAT_EQ(controller->bgmAudio->volume(), c.expected) << c.asked;
  }
  EXPECT_TRUE(controller->bgmAudio->loop());
  EXPECT_TRUE(controller->bgmAudio->isPlaying());
  controller->BGMPause();
  EXPECT_FALSE(controller->bgmAudio->isPlaying());
  controller->BGMReplay();
  EXPECT_TRUE(controller->bgmAudio->isPlaying());
  controller->MusicSwitch(false);
  EXPECT_FALSE(controller->bgmAudio->isPlaying());
}

TEST_F(AudioControllerTest, PoolReusesIdleSourcesAndTheFirstPlayEndsTheReusedOne) {
  controller->PlayEffect("错误通用声", false, -1);
  ASSERT_EQ(controller->effectList.size(), 1u);
  // A Ref turns false once its component is destroyed, so it can still be tested at the end, where
  // a raw pointer would dangle.
  engine::Ref<engine::AudioSource> first = controller->effectList[0];
  controller->PlayEffect("btn1", false, -1);  // the first is playing: a second source
  EXPECT_EQ(controller->effectList.size(), 2u);
  seconds(0.2);
  controller->StopGameEffect("错误通用声");
  EXPECT_FALSE(first->isPlaying());
  controller->PlayEffect("tipShow", false, -1);  // takes the stopped source
  EXPECT_EQ(controller->effectList.size(), 1u) << "btn1's source has ended, the stopped one is reused";
  EXPECT_EQ(controller->effectList[0], first);
  EXPECT_EQ(first->clip()->name(), "tipShow");
  // 0.45 - 0.2 + 0.05 = 0.3 s more, which makes 0.5 s since the first play: just past the 0.45 s
  // its task waits, and only 0.3 s into tipShow. Reusing the source did not cancel that task.
  seconds(kErrorLength - 0.2 + 0.05);
  EXPECT_FALSE(first) << "the first play's task ends the source at its own clip's length";
  EXPECT_TRUE(controller->effectList.empty());
  EXPECT_EQ(sourcesOnNode(), 0u);
}

TEST_F(AudioControllerTest, MissingClipIsLoggedAndLeavesAnIdleSourceForTheNextPlay) {
  controller->PlayEffect("no_such_sound", false, -1);
  EXPECT_TRUE(logHas("PlayGameEffect is null:no_such_sound"));
  // The source is added to the pool even though no clip was found, and stays there idle; the next
  // play takes it instead of creating a second one.
  ASSERT_EQ(controller->effectList.size(), 1u);
  engine::Ref<engine::AudioSource> idle = controller->effectList[0];
  controller->StopGameEffect("no_such_sound");  // a source without a clip is skipped
  controller->PlayEffect("btn1", false, -1);
  EXPECT_EQ(controller->effectList.size(), 1u);
  EXPECT_TRUE(idle->isPlaying());
}

TEST_F(AudioControllerTest, FinishedTaskStopsWithTheControllersNode) {
  controller->PlayEffect("错误通用声", false, -1);
  controller->node().setActive(false);
  // 0.55 s is past the clip's 0.45 s, but the task stopped when the node went inactive. Nothing
  // removes the source, so it remains both in the list and on the node.
  seconds(kErrorLength + 0.1);
  controller->node().setActive(true);
  EXPECT_EQ(controller->effectList.size(), 1u) << "the completion never ran";
  EXPECT_EQ(sourcesOnNode(), 1u);
}

TEST_F(AudioControllerTest, VolumeAndSwitchPropertiesStoreOnlyTheVolume) {
  controller->PlayBgm("搞笑游戏配乐-轻松有趣俏皮可爱", -1);
  controller->PlayEffect("tipShow", false, -1);
  // The setter stores the volume and also applies it at once to the music and to the pooled effect
  // already playing.
  controller->Sound(0.3f);
  EXPECT_FLOAT_EQ(PlayerData::getYinLiang(), 0.3f);
  EXPECT_FLOAT_EQ(controller->Sound(), 0.3f);
  EXPECT_FLOAT_EQ(controller->bgmAudio->volume(), 0.3f);
  EXPECT_FLOAT_EQ(controller->effectList[0]->volume(), 0.3f);
  controller->SoundSwitch(false);
  // Switching effects off pauses the pooled source rather than removing it, so it is still at
  // index 0.
  EXPECT_TRUE(controller->effectList[0]->isPaused());
  EXPECT_TRUE(controller->bgmAudio->isPlaying()) << "music is not an effect";
  controller->SoundSwitch(true);
  controller->MusicSwitch(true);
  EXPECT_EQ(PlayerData::getShengYin(), 1);
  EXPECT_EQ(PlayerData::getYinYue(), 1);
  EXPECT_TRUE(controller->SoundSwitch());
  // The getter follows the stored value, not the last argument: SoundSwitch(true) came last, yet a
  // stored 0 reads as off.
  PlayerData::setShengYin(0);
  EXPECT_FALSE(controller->SoundSwitch());
}

}  // namespace
