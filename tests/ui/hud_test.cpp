// The level HUD on the game scene: entering levels, the interstitial pacing on a device, restart,
// next level, and the skip and hint paths on the development host and on a device (a video that
// never loads, and one that is shown and dismissed).
#include "engine/ads/ad_system.h"
#include "engine/ads/ad_stand_in.h"
#include "engine/core/platform.h"
#include "engine/render/slider.h"
#include "level/level.h"
#include "services/home_screen.h"
#include "tests/ui/ui_fixture.h"
#include "ui/node_guanQiaUI.h"
#include "ui/node_zhuYe.h"

namespace {

// Child paths wrap this in std::string first, since two character pointers cannot be added.
constexpr const char* kHud = "Canvas/node_ui/node_guanQiaUI";

// In these tests the current number is a place in the level order, not a level's ID: numbers 1, 2
// and 3 open level_1015, level_1012 and level_99.
class HudTest : public UiSceneTest {
 protected:
  node_guanQiaUI* hud() { return component<node_guanQiaUI>(kHud); }
  // Goes in through the home screen's start handler, so a test that wants another level sets the
  // current number beforehand. The 0.1 s lets the level swap run, as it is not done within the
  // call.
  void startGame() {
    component<node_zhuYe>("Canvas/node_ui/node_zhuYe")->kaiShiYouXi();
    seconds(0.1);
  }
};

TEST_F(HudTest, StartLoadsTheLevelAtTheCurrentNumberBehindTheHud) {
  PlayerData::setNowGuanQiaID(2);
  startGame();
  EXPECT_EQ(levelName(), "level_1012");
  EXPECT_TRUE(active(kHud));
  EXPECT_TRUE(active("Canvas/node_game/LinesDrawer"));
  EXPECT_TRUE(active("Canvas/node_game/node_level/level_1012/node_neiRong"));
  EXPECT_FALSE(active("Canvas/node_ui/node_zhuYe"));
  EXPECT_EQ(level::current(engine, "test")->ID, 1012);
  EXPECT_EQ(text(std::string(kHud) + "/slider_huaBi/Text"), "100%");
}

// Follows the pacing flag through one full cycle: number 1 shows no interstitial, number 2 shows
// one and clears the flag, a level entered 0.5 s later shows none, and once the flag is back the
// next entry shows one again.
TEST_F(HudTest, InterstitialFromLevelTwoWithCooldownOnADevice) {
  startGame();  // level number 1: not due
  takeRecord();
  EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowBanner"}) << "the HUD shows the banner; no interstitial";

  // The number is set before the level is entered because the event carries it: 002 here, although
  // the level's ID is 1012.
  PlayerData::setNowGuanQiaID(2);
  hud()->goToGuanQia("1012");
  takeRecord();
  EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowInterstitial"});
  EXPECT_TRUE(inOrder(designEvents(), {"interstitialAdShow_002"}));
  EXPECT_FALSE(Common::get().interstitial);

  seconds(0.5);  // inside the 1 s cooldown
  PlayerData::setNowGuanQiaID(3);
  hud()->goToGuanQia("99");
  takeRecord();
  EXPECT_TRUE(adCalls().empty());

  // 0.5 s and 0.6 s make 1.1 s, just past the cooldown, so the flag is set again.
  seconds(0.6);
  EXPECT_TRUE(Common::get().interstitial);
  hud()->goToGuanQia("99");
  takeRecord();
  EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowInterstitial"});

  // The closing action the bridge runs reports the click and the close at the current number.
  ASSERT_TRUE(Common::get().callback_interstitialAdClosed);
  Common::get().callback_interstitialAdClosed(adInfo("unit-1", "INTER"));
  takeRecord();
  EXPECT_EQ(adClicks(3), 1);
  EXPECT_TRUE(inOrder(designEvents(), {"interstitialAdClosed_003"}));
}

TEST_F(HudTest, NoInterstitialOnTheDevelopmentHostOrWithTheSwitchOff) {
  // Number 2 would be due an interstitial, and each round has one reason to hold it back: round 0
  // is the editor with the flag on, round 1 a device with the flag off.
  for (int variant = 0; variant < 2; ++variant) {
    engine::platform::setEditor(variant == 0);
    Common::get().interstitial = variant == 0;
    PlayerData::setNowGuanQiaID(2);
    hud()->goToGuanQia("1012");
    takeRecord();
    EXPECT_TRUE(adCalls().empty()) << variant;
  }
}

TEST_F(HudTest, RestartPlaysTheButtonSoundTwiceAndRefillsTheGauge) {
  startGame();
  // Without this wait, sounds from the start could be counted among the two that the restart must
  // play.
  seconds(1);  // the start sounds are over
  ASSERT_EQ(playing("btn1"), 0);
  hud()->set_slider_huaBi(0.3f);
  seconds(0.5);
  EXPECT_EQ(text(std::string(kHud) + "/slider_huaBi/Text"), "30%");
  // A NodeRef turns false once its node is gone, so it can still be tested after the restart,
  // where a plain pointer would dangle.
  engine::NodeRef before(node("Canvas/node_game/node_level")->child(0));

  hud()->shuaXin();
  EXPECT_EQ(playing("btn1"), 2);
  // The text reads 100% at once, while the slider's value is checked only after 0.3 s.
  EXPECT_EQ(text(std::string(kHud) + "/slider_huaBi/Text"), "100%");
  seconds(0.3);
  EXPECT_FLOAT_EQ(component<engine::Slider>(std::string(kHud) + "/slider_huaBi")->value(), 1.f);
  EXPECT_FALSE(before) << "the old instance is gone";
  EXPECT_EQ(levelName(), "level_1015");
}

TEST_F(HudTest, NextLevelAdvancesAndAtTheLastEntryReentersIt) {
  startGame();
  hud()->xiaYiGuan();
  seconds(0.1);
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 2);
  EXPECT_EQ(levelName(), "level_1012");

  // A press after the level has settled (one sooner is the same tap made twice).
  seconds(node_guanQiaUI::kSkipSettleSeconds);
  // Number 3 is the last entry, so the press loads level_99 and leaves the number at 3.
  PlayerData::setNowGuanQiaID(3);
  hud()->xiaYiGuan();
  seconds(0.1);
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 3);
  EXPECT_EQ(levelName(), "level_99");
}

TEST_F(HudTest, DevelopmentHostSkipsAndHintsAtOnce) {
  engine::platform::setEditor(true);
  startGame();
  // Empties the record of the start, so the empty lists at the end speak only for the skip and the
  // two hints.
  takeRecord();
  hud()->kanShiPinXiaYiGuan();
  seconds(0.1);
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 2);
  EXPECT_EQ(levelName(), "level_1012");

  // There are two separate hints: this one is a node inside the level, while dengPao shows the
  // HUD's own overlay.
  hud()->showNode_tishi();
  EXPECT_TRUE(active("Canvas/node_game/node_level/level_1012/node_neiRong/node_tiShi"));
  hud()->dengPao();
  EXPECT_TRUE(active(std::string(kHud) + "/node_tiShi"));
  takeRecord();
  EXPECT_TRUE(adCalls().empty());
  EXPECT_TRUE(designEvents().empty());
}

TEST_F(HudTest, OnADeviceSkipAndHintWaitForTheVideoThatIsNotReady) {
  // The network has no video to give: every load fails and the bridge keeps retrying.
  engine.ads().testMode()->settings(engine::AdKind::Rewarded).loadFailures.assign(20, engine::AdErrorCode::NoFill);
  startGame();
  // Long enough for at least two failed loads to be retried, which the retry count below relies
  // on.
  seconds(3);
  Common::get().debug = false;
  takeRecord();

  // The order of the three presses matters: they store their closing action in one shared slot, so
  // dengPao's, the last, is the one that runs when the callback is called below.
  hud()->kanShiPinXiaYiGuan();
  hud()->showNode_tishi();
  hud()->dengPao();
  EXPECT_EQ(text("Canvas/node_Kestrad/rewardedStatusText"), "Ad not ready");
  seconds(0.1);
  takeRecord();
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"ShowRewardedAd", "ShowRewardedAd", "ShowRewardedAd"}));
  EXPECT_TRUE(inOrder(designEvents(), {"ad_xiaYiGuan_level_001", "videoAdShow_tiShi:001", "ad_level_001"}));
  EXPECT_TRUE(logHas("RewardedAd：Ad not ready"));
  EXPECT_GE(component<HomeScreen>("Canvas/node_Kestrad")->rewardedRetryAttempt, 2);
  // A refused video changes nothing in play: the number, the level and the overlay stay as they
  // were.
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 1);
  EXPECT_EQ(levelName(), "level_1015");
  EXPECT_FALSE(active(std::string(kHud) + "/node_tiShi"));

  // The last handler's action stays stored: a closed video now shows the HUD's overlay.
  Common::get().callback_videoAdClosed(adInfo("unit-2", "REWARDED"));
  EXPECT_TRUE(active(std::string(kHud) + "/node_tiShi"));
  takeRecord();
  EXPECT_EQ(adClicks(1), 1);
  EXPECT_TRUE(designEvents().empty());
}

TEST_F(HudTest, OnADeviceTheSkipVideoShowsAndItsDismissalAdvancesTheLevel) {
  engine::AdStandIn* ads = engine.ads().testMode();
  ads->settings().presentation = engine::AdStandIn::Presentation::Timer;
  // With no dismissal time the video stays up until closeShowing, so the test decides when each ad
  // ends.
  ads->settings().dismissAfter.reset();
  startGame();
  seconds(1);  // the SDK is up and the video has loaded
  takeRecord();

  hud()->kanShiPinXiaYiGuan();
  EXPECT_EQ(text("Canvas/node_Kestrad/rewardedStatusText"), "Showing");
  seconds(2);
  EXPECT_EQ(levelName(), "level_1015") << "the video is still on screen";
  // Closing the video moves the number from 1 to 2 at once, but number 2 is due an interstitial,
  // so level_1012 loads only after the second closeShowing.
  ASSERT_TRUE(ads->closeShowing());
  seconds(0.1);
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 2);
  EXPECT_EQ(levelName(), "level_1015") << "level 2's interstitial covers the game, which waits";
  ASSERT_TRUE(ads->closeShowing());
  seconds(0.1);
  EXPECT_EQ(levelName(), "level_1012");
  takeRecord();
  EXPECT_EQ(adClicks(1), 1);
  EXPECT_TRUE(logHas("Rewarded ad dismissed"));
  EXPECT_TRUE(Common::get().callback_videoAdClosed) << "the bridge never clears the slot";
}

TEST_F(HudTest, ClosedSkipVideoAdvancesTheLevel) {
  startGame();
  hud()->kanShiPinXiaYiGuan();
  // Runs the stored closing action directly, so the step from number 1 to 2 is tested without a
  // video being shown.
  Common::get().callback_videoAdClosed(adInfo("unit-2", "REWARDED"));
  seconds(0.1);
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 2);
  EXPECT_EQ(levelName(), "level_1012");
}

TEST_F(HudTest, AQuickSecondSkipOrAHomeDuringALevelSwapTakesNoSecondStep) {
  engine::platform::setEditor(true);
  startGame();
  // Two presses reaching the HUD before the swap has run (two bindings of one tap, a script).
  hud()->kanShiPinXiaYiGuan();
  // No time passes between the two presses, so the second arrives while the first one's swap is
  // still pending and must not take the number to 3.
  hud()->kanShiPinXiaYiGuan();
  seconds(0.1);
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 2) << "one skip, one level";
  EXPECT_EQ(levelName(), "level_1012");

  // The restart leaves a swap pending and home follows before it can run; that swap has to be
  // dropped, or a level would load behind the home screen.
  hud()->shuaXin();
  hud()->zhuYe();
  seconds(0.1);
  EXPECT_EQ(levelName(), "") << "no level loads under home";
  EXPECT_TRUE(active("Canvas/node_ui/node_zhuYe"));
  EXPECT_FALSE(active(kHud));
  EXPECT_FALSE(active("Canvas/node_game"));

  component<node_zhuYe>("Canvas/node_ui/node_zhuYe")->kaiShiYouXi();
  seconds(0.1);
  EXPECT_EQ(levelName(), "level_1012") << "and the next start plays again";
  // The number goes from 2 to 3, so neither the refused press nor the dropped swap blocks later
  // skips.
  hud()->kanShiPinXiaYiGuan();
  seconds(0.1);
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 3) << "a later skip is not refused";
  EXPECT_EQ(levelName(), "level_99");
}

TEST_F(HudTest, HomeLeavesTheLevel) {
  startGame();
  hud()->zhuYe();
  seconds(0.1);
  EXPECT_EQ(levelName(), "");
  EXPECT_TRUE(active("Canvas/node_ui/node_zhuYe"));
  EXPECT_FALSE(active(kHud));
  EXPECT_FALSE(active("Canvas/node_game"));
  // Its parent node_game is hidden too, so the drawer's own flag is read to show that it was
  // itself switched off.
  EXPECT_FALSE(node("Canvas/node_game/LinesDrawer")->activeSelf());
}

}  // namespace
