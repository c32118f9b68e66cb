// The results screen on the game scene, opened the way the game root opens it: a win stores the
// stars and pays the coins only on home or next level; a loss restarts the same level; the
// multiplier's needle on the development host and on a device.
#include "engine/ads/ad_system.h"
#include "engine/ads/ad_stand_in.h"
#include "engine/core/platform.h"
#include "level/node_game.h"
#include "tests/ui/ui_fixture.h"
#include "ui/node_jieSuan.h"
#include "ui/node_zhuYe.h"

namespace {

// Each test plays out one finished level on a loaded scene by calling the panel's own handlers,
// then checks stored player data, label texts, node visibility and recorded events. The fixture
// starts from 50 coins and three stars on each of three levels, and enters level 2 from the home
// screen. finish() then opens the results, and the test chooses how to leave them. Until then the
// reward waits in jiangLiJinBi, apart from the stored balance, so the tests read both. Recorded
// events are gathered with takeRecord() before designEvents() or adCalls() is read.
constexpr const char* kResults = "Canvas/node_ui/node_jieSuan";

class ResultsTest : public UiSceneTest {
 protected:
  // The player data must be stored before kaiShiYouXi(), which enters the level the stored ID
  // selects: ID 2 gives level_1012, and a later test shows ID 3 giving level_99. A failed
  // assertion here keeps the test body from running. Taking the events at the end drops those of
  // the level entry.
  void SetUp() override {
    UiSceneTest::SetUp();
    PlayerData::setJinBi(50);
    PlayerData::setGuanQiaDeFen("3,3,3");
    PlayerData::setDangQianXuanZePiFu("ndog_3");
    PlayerData::setNowGuanQiaID(2);
    component<node_zhuYe>("Canvas/node_ui/node_zhuYe")->kaiShiYouXi();
    seconds(0.1);
    ASSERT_EQ(levelName(), "level_1012");
    engine::events::take();
  }
  node_jieSuan* results() { return component<node_jieSuan>(kResults); }
  // The 0.45 s wait leaves the two outcomes in different states. After a win the panel is still
  // open and growing; after a loss it has already restarted the level and closed.
  void finish(bool win, int coins, int stars) {
    component<node_game>("Canvas/node_game")->showNode_jieSuan(win, coins, 1012, stars, nullptr);
    seconds(0.45);
    takeRecord();
  }
  // One flag per star, in child order. activeSelf() reads the image's own switch, so hidden
  // parents don't affect the result. Every star node must have a child called img, since the
  // lookup is dereferenced unchecked.
  std::vector<bool> litStars() {
    std::vector<bool> lit;
    for (auto& star : node(std::string(kResults) + "/node_shuYing/node_win/node_xing")->children())
      lit.push_back(star->findChild("img")->activeSelf());
    return lit;
  }
};

TEST_F(ResultsTest, WinStoresTheStarsAndPaysOnlyWhenLeavingHome) {
  finish(true, 20, 2);
  ASSERT_TRUE(active(kResults));
  EXPECT_EQ(litStars(), (std::vector<bool>{true, true, false}));
  // The second entry belongs to level 2. A result of 2 replaces the stored 3, so the latest result
  // is kept, not the best one.
  EXPECT_EQ(PlayerData::getGuanQiaDeFen(), "3,2,3");
  EXPECT_EQ(PlayerData::getJinBi(), 50);
  EXPECT_EQ(text(std::string(kResults) + "/node_shuYing/text_level"), "2");
  EXPECT_EQ(text(std::string(kResults) + "/node_zongJinBi/text_zongJinBi"), "50");
  EXPECT_EQ(text(std::string(kResults) + "/node_shuYing/node_win/node_huoDeJinBi/text_huoDeJinBi"), "20");
  EXPECT_EQ(levelName(), "") << "the level instance goes while the results show";
  EXPECT_TRUE(active(std::string(kResults) + "/node_shuYing/node_show/ndog_3"));
  EXPECT_EQ(playing(node_jieSuan::kWinSound), 1);
  EXPECT_TRUE(inOrder(designEvents(), {"level_win_002"}));
  EXPECT_LT(node(std::string(kResults) + "/node_shuYing")->localScale().x, 1.f);
  seconds(0.3);
  EXPECT_FLOAT_EQ(node(std::string(kResults) + "/node_shuYing")->localScale().x, 1.f) << "the panel has popped in";

  // Leaving for home is what pays: 50 + 20 = 70, and the home screen's own label must already show
  // the new sum.
  results()->zhuYe();
  EXPECT_EQ(PlayerData::getJinBi(), 70);
  EXPECT_FALSE(active(kResults));
  EXPECT_TRUE(active("Canvas/node_ui/node_zhuYe"));
  EXPECT_EQ(text("Canvas/node_ui/node_zhuYe/node_jinBi/text_zongJinBi"), "70");
}

TEST_F(ResultsTest, RestartAfterAWinPaysNothing) {
  finish(true, 20, 3);
  // Restarting drops the pending 20 coins, so the balance stays at 50 although the level was won.
  results()->shuaXin();
  seconds(0.1);
  EXPECT_EQ(PlayerData::getJinBi(), 50);
  EXPECT_EQ(levelName(), "level_1012");
  EXPECT_TRUE(active("Canvas/node_ui/node_guanQiaUI"));
  takeRecord();
  EXPECT_TRUE(inOrder(designEvents(), {"btn_shuaXin_002"}));
}

TEST_F(ResultsTest, NextLevelPaysShowsTheBalanceThenOpensTheNextLevel) {
  finish(true, 20, 3);
  // The payment happens inside the call, while the level change comes later: the panel is still
  // open after 0.2 s and gone by 0.4 s.
  results()->xiaYiGuan();
  EXPECT_EQ(PlayerData::getJinBi(), 70);
  EXPECT_EQ(text(std::string(kResults) + "/node_zongJinBi/text_zongJinBi"), "70");
  seconds(0.2);
  EXPECT_TRUE(active(kResults)) << "the balance pops before the next level opens";
  seconds(0.2);
  EXPECT_FALSE(active(kResults));
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 3);
  EXPECT_EQ(levelName(), "level_99");
}

TEST_F(ResultsTest, LossRestartsTheSameLevelWithoutTouchingScoresOrCoins) {
  finish(false, 0, 0);
  // The restart came 0.01 s after the opening, inside the wait above.
  EXPECT_FALSE(active(kResults));
  // The loss records the same event as the restart button, after the fail event, so the order
  // matters here.
  EXPECT_TRUE(inOrder(designEvents(), {"level_fail_002", "btn_shuaXin_002"}));
  EXPECT_EQ(playing(node_jieSuan::kLoseSound), 1);
  EXPECT_EQ(playing("btn1"), 2) << "restart and the level entry it makes";
  EXPECT_EQ(levelName(), "level_1012");
  EXPECT_TRUE(active("Canvas/node_ui/node_guanQiaUI"));
  EXPECT_EQ(PlayerData::getGuanQiaDeFen(), "3,3,3");
  EXPECT_EQ(PlayerData::getJinBi(), 50);
}

TEST_F(ResultsTest, MultiplierOnTheDevelopmentHostSpinsThenHomePaysTheProduct) {
  // The host switch is set before the reward is asked for, so the needle spins with no video
  // first.
  engine::platform::setEditor(true);
  finish(true, 20, 3);
  const std::string meter = std::string(kResults) + "/node_shuYing/node_win/node_fanBei";
  results()->kanShiPinHuoQuFanBeiJiangLi();
  EXPECT_FALSE(active(std::string(kResults) + "/node_shuYing/node_win/btn_kanShiPin"));
  // The needle settles between 3.0 s and 3.35 s; until then the pending reward keeps its plain
  // value of 20.
  seconds(3.0);
  EXPECT_EQ(results()->jiangLiJinBi, 20) << "still spinning";
  seconds(0.35);
  const int coins = results()->jiangLiJinBi;
  // Either factor may come up: 20 × 2 = 40 or 20 × 3 = 60. The needle's angle must agree with the
  // factor, 60 degrees for double and 96 for triple.
  ASSERT_TRUE(coins == 40 || coins == 60) << coins;
  EXPECT_FLOAT_EQ(node(meter + "/img")->localRotation(), coins == 40 ? 60.f : 96.f);
  EXPECT_EQ(text(std::string(kResults) + "/node_shuYing/node_win/node_huoDeJinBi/text_huoDeJinBi"),
            std::to_string(coins));
  EXPECT_TRUE(active(meter));
  seconds(0.75);
  EXPECT_FALSE(active(meter));
  // Multiplying changes only the pending reward. Home then pays it, ending at 90 or 110 coins.
  EXPECT_EQ(PlayerData::getJinBi(), 50);
  results()->zhuYe();
  EXPECT_EQ(PlayerData::getJinBi(), 50 + coins);
}

TEST_F(ResultsTest, TheMultiplierIsOncePerOpeningEvenWhenItsBindingFiresAgain) {
  engine::platform::setEditor(true);
  finish(true, 20, 3);
  results()->kanShiPinHuoQuFanBeiJiangLi();
  seconds(4);
  const int coins = results()->jiangLiJinBi;
  ASSERT_TRUE(coins == 40 || coins == 60) << coins;
  // Four seconds outlast a whole spin, so a second multiplication would show up here, for instance
  // as 40 becoming 80 or 120.
  results()->kanShiPinHuoQuFanBeiJiangLi();
  seconds(4);
  EXPECT_EQ(results()->jiangLiJinBi, coins);
}

TEST_F(ResultsTest, MultiplierOnADeviceWaitsForTheVideosDismissal) {
  engine::AdStandIn* ads = engine.ads().testMode();
  // With the dismissal time cleared, the video stays up until closeShowing() is called, which lets
  // the test decide when it ends.
  ads->settings().presentation = engine::AdStandIn::Presentation::Timer;
  ads->settings().dismissAfter.reset();
  seconds(1);  // the video has loaded
  finish(true, 20, 3);
  results()->kanShiPinHuoQuFanBeiJiangLi();
  takeRecord();
  EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowRewardedAd"});
  EXPECT_TRUE(inOrder(designEvents(), {"ad_btn_fanBeiJiangLi_level_002"}));
  EXPECT_EQ(ads->showingKind(), engine::AdKind::Rewarded);
  // Longer than a full spin, so a needle started together with the video would have changed the
  // reward by now.
  seconds(4);
  EXPECT_EQ(results()->jiangLiJinBi, 20) << "no multiplier while the video plays";
  EXPECT_FALSE(active(std::string(kResults) + "/node_shuYing/node_win/btn_kanShiPin"));

  ASSERT_TRUE(ads->closeShowing());
  seconds(3.5);
  EXPECT_TRUE(results()->jiangLiJinBi == 40 || results()->jiangLiJinBi == 60) << results()->jiangLiJinBi;
  takeRecord();
  EXPECT_EQ(adClicks(1), 1);
}

}  // namespace
