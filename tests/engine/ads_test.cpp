// The test-mode mediation stand-in on the fixed game clock: events arrive only when the frame
// delivers them, after the configured latency; failures follow the configured sequence;
// placeholder ids never fill; a shown ad ends by its timer, by close, or on its test screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_system.h"
#include "engine/ads/test_mode_mediation.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kUnit = "0123456789abcdef";
constexpr double kDt = 1.0 / 60;

// Handlers on every ad kind write each event as one line of text into `seen`, in order of arrival,
// so a single comparison checks kind, event, reason and order together. Tests drain the list with
// takeSeen() between steps, and `revenue` keeps the whole AdInfo for the test that looks inside
// it.
class AdsStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops events recorded before this test, since the log is reached through a free function and
    // not through this engine.
    events::take();
    // The object is borrowed from the engine. A null cast means that the engine runs some other
    // mediation, and the fatal assertion then keeps the test body from running.
    ads = dynamic_cast<TestModeMediation*>(&engine.ads().mediation());
    ASSERT_NE(ads, nullptr);
    // Ads end by the timer unless a test selects the test screen itself.
    ads->settings().presentation = TestModeMediation::Presentation::Timer;
    for (int k = 0; k < kAdKindCount; ++k) {
      AdEvents& e = ads->events(static_cast<AdKind>(k));
      // Captured by value in each handler, because this string is gone long before the events
      // arrive.
      std::string kind = adKindName(static_cast<AdKind>(k));
      e.loaded.attach([this, kind](const std::string&, const AdInfo& i) { seen.push_back(kind + " loaded " + i.format); });
      e.loadFailed.attach([this, kind](const std::string&, const AdError& err) {
        seen.push_back(kind + " loadFailed " + adErrorName(err.code));
      });
      e.displayFailed.attach([this, kind](const std::string&, const AdError& err, const AdInfo&) {
        seen.push_back(kind + " displayFailed " + adErrorName(err.code));
      });
      e.displayed.attach([this, kind](const std::string&, const AdInfo&) { seen.push_back(kind + " displayed"); });
      e.clicked.attach([this, kind](const std::string&, const AdInfo&) { seen.push_back(kind + " clicked"); });
      e.hidden.attach([this, kind](const std::string&, const AdInfo&) { seen.push_back(kind + " hidden"); });
      e.rewardReceived.attach(
          [this, kind](const std::string&, const AdReward&, const AdInfo&) { seen.push_back(kind + " reward"); });
      e.revenuePaid.attach([this, kind](const std::string&, const AdInfo& i) {
        seen.push_back(kind + " revenue");
        revenue.push_back(i);
      });
    }
    ads->initialized.attach([this](const AdSdkConfiguration& c) { seen.push_back(c.initialized ? "initialized" : "?"); });
  }

  // Runs whole frames, rounded to the nearest: 0.45 s is 27 frames and 0.95 s is 57. The added 0.5
  // keeps a quotient such as 26.999 from being cut down to 26.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) engine.frame(kDt);
  }
  // Moves the list out and leaves an empty one, so the next check sees only newer events.
  std::vector<std::string> takeSeen() { return std::exchange(seen, {}); }
  // Waits one frame longer than the latency, then discards the report so that a test starts with
  // an empty list. A failed ASSERT here ends only this helper, not the test that called it.
  void initialize() {
    ads->setSdkKey(std::string(86, 'k'));
    ads->initialize();
    seconds(ads->settings().initLatency + kDt);
    ASSERT_TRUE(ads->isInitialized());
    takeSeen();
  }
  // Needs an initialised SDK and no load failure queued for this kind. It reads the latency of
  // that kind, so a test may change the setting first.
  void loadReady(AdKind kind) {
    ads->load(kind, kUnit);
    seconds(ads->settings(kind).loadLatency + kDt);
    ASSERT_TRUE(ads->isReady(kind, kUnit));
    takeSeen();
  }

  Engine engine;
  TestModeMediation* ads = nullptr;
  std::vector<std::string> seen;
  std::vector<AdInfo> revenue;
};

TEST_F(AdsStandIn, InitialisationReportsOnTheMainThreadAfterItsLatency) {
  ads->settings().initLatency = 0.5;
  ads->setSdkKey(std::string(86, 'k'));
  ads->initialize();
  EXPECT_TRUE(seen.empty()) << "nothing is reported from inside the call";
  // 27 frames, three short of the 30 that make 0.5 s. The next 0.1 s brings the count to 33, past
  // the latency.
  seconds(0.45);
  EXPECT_TRUE(seen.empty());
  seconds(0.1);
  EXPECT_EQ(takeSeen(), std::vector<std::string>{"initialized"});
  // Searches the whole dumped record, so the key is found in whichever field it might appear.
  for (auto& e : events::take()) EXPECT_EQ(e.dump().find(std::string(86, 'k')), std::string::npos) << "key leaked";
}

TEST_F(AdsStandIn, LoadsFollowLatencyThenTheConfiguredFailuresInOrder) {
  initialize();
  ads->settings(AdKind::Interstitial).loadLatency = 1.0;
  // Each load takes one entry from the front. The third load finds the list used up and succeeds.
  ads->settings(AdKind::Interstitial).loadFailures = {AdErrorCode::NoFill, AdErrorCode::NetworkTimeout};
  const std::vector<std::string> expected[] = {{"interstitial loadFailed NoFill"},
                                               {"interstitial loadFailed NetworkTimeout"},
                                               {"interstitial loaded INTER"}};
  for (const auto& outcome : expected) {
    ads->load(AdKind::Interstitial, kUnit);
    // 57 of the 60 frames in the latency. The 6 frames that follow cross it.
    seconds(0.95);
    EXPECT_TRUE(seen.empty()) << "before the latency is over";
    seconds(0.1);
    EXPECT_EQ(takeSeen(), outcome);
  }
  EXPECT_TRUE(ads->isReady(AdKind::Interstitial, kUnit));
}

TEST_F(AdsStandIn, UnitsThatCannotFillFailWithTheirReason) {
  struct Case {
    bool initialise;
    const char* unit;
    const char* expected;
  } cases[] = {{false, kUnit, "rewarded loadFailed SdkNotInitialized"},
               {true, "ENTER_REWARD_INTER_AD_UNIT_ID_HERE", "rewarded loadFailed InvalidAdUnitId"},
               {true, "0123456789ABCDEF", "rewarded loadFailed InvalidAdUnitId"}};
  // The row without initialisation has to stay first, because nothing here undoes initialize().
  // The second row initialises and the third finds it done.
  for (const Case& c : cases) {
    if (c.initialise && !ads->isInitialized()) initialize();
    ads->load(AdKind::Rewarded, c.unit);
    seconds(1);
    EXPECT_EQ(takeSeen(), std::vector<std::string>{c.expected}) << c.unit;
    EXPECT_FALSE(ads->isReady(AdKind::Rewarded, c.unit));
  }
}

TEST_F(AdsStandIn, RewardedAdEarnsOnlyWhenKeptOpenForTheCountdown) {
  initialize();
  ads->settings().rewardCountdown = 5;
  // With a countdown of 5, dismissal at 6 s earns the reward before the ad is hidden, while
  // dismissal at 2 s only hides it.
  struct Case {
    double dismissAfter;
    std::vector<std::string> expected;
  } cases[] = {{6, {"rewarded reward", "rewarded hidden"}}, {2, {"rewarded hidden"}}};
  for (const Case& c : cases) {
    ads->settings().dismissAfter = c.dismissAfter;
    // Loaded again for each row, since showing uses up the ad.
    loadReady(AdKind::Rewarded);
    ads->show(AdKind::Rewarded, kUnit);
    // True straight after show(), while the displayed event still waits for the next frame.
    EXPECT_TRUE(ads->showing());
    seconds(kDt);
    EXPECT_EQ(takeSeen(), (std::vector<std::string>{"rewarded displayed", "rewarded revenue"}));
    seconds(c.dismissAfter + kDt);
    EXPECT_EQ(takeSeen(), c.expected) << "dismissed after " << c.dismissAfter;
    EXPECT_FALSE(ads->showing());
    EXPECT_FALSE(ads->isReady(AdKind::Rewarded, kUnit)) << "a shown ad is used up";
  }
}

TEST_F(AdsStandIn, NeverDismissedUntilClosedAndOnlyOneFullScreenAtATime) {
  initialize();
  // With no dismissal time set, the timer never ends the ad, and it is still up after the 60 s
  // below.
  ads->settings().dismissAfter.reset();
  loadReady(AdKind::Interstitial);
  loadReady(AdKind::Rewarded);
  ads->show(AdKind::Interstitial, kUnit);
  // Refused because the interstitial is up. Unlike a failed display, a refusal leaves the rewarded
  // ad loaded.
  ads->show(AdKind::Rewarded, kUnit);
  seconds(60);
  EXPECT_EQ(takeSeen(), (std::vector<std::string>{"interstitial displayed", "interstitial revenue",
                                                  "rewarded displayFailed FullscreenAdAlreadyShowing"}));
  EXPECT_TRUE(ads->isReady(AdKind::Rewarded, kUnit)) << "the refused ad is still loaded";
  EXPECT_TRUE(ads->click(AdKind::Interstitial));
  EXPECT_TRUE(ads->closeShowing());
  // The first close already ended the ad, so there is nothing left to close, even though its
  // hidden event is delivered only by the next frame.
  EXPECT_FALSE(ads->closeShowing());
  seconds(kDt);
  EXPECT_EQ(takeSeen(), (std::vector<std::string>{"interstitial clicked", "interstitial hidden"}));
}

TEST_F(AdsStandIn, DisplayFailuresUseTheAdUpAndNotReadyIsADisplayFailure) {
  initialize();
  // Nothing has been loaded yet, so show() reports a display failure and not a load failure.
  ads->show(AdKind::Interstitial, kUnit);
  seconds(kDt);
  EXPECT_EQ(takeSeen(), std::vector<std::string>{"interstitial displayFailed FullscreenAdNotReady"});
  loadReady(AdKind::Interstitial);
  // Queued after the load, so the ad is ready and fails only when it is shown. That failure still
  // spends it, and isReady() is false afterwards.
  ads->settings(AdKind::Interstitial).displayFailures = {AdErrorCode::AdDisplayFailed};
  ads->show(AdKind::Interstitial, kUnit);
  seconds(kDt);
  EXPECT_EQ(takeSeen(), std::vector<std::string>{"interstitial displayFailed AdDisplayFailed"});
  EXPECT_FALSE(ads->showing());
  EXPECT_FALSE(ads->isReady(AdKind::Interstitial, kUnit));
}

TEST_F(AdsStandIn, ViewsLoadWhenCreatedAndPayOneImpressionPerLoadWhenShown) {
  initialize();
  ads->createView(AdKind::Banner, kUnit, AdViewPosition::BottomCenter);
  ads->createView(AdKind::MRec, "ENTER_MREC_AD_UNIT_ID_HERE", AdViewPosition::BottomCenter);
  ads->setViewBackgroundColor(AdKind::Banner, kUnit, Color::black());
  // No load() call is made: creating the views is enough. The banner is not shown yet, so no
  // revenue appears among these events.
  seconds(1);
  EXPECT_EQ(takeSeen(), (std::vector<std::string>{"banner loaded BANNER", "mrec loadFailed InvalidAdUnitId"}));
  EXPECT_FALSE(ads->click(AdKind::Banner)) << "a hidden banner cannot be clicked";
  // Shown, hidden and shown again before a frame runs. The banner was loaded once, so a single
  // revenue event follows, not two.
  ads->showView(AdKind::Banner, kUnit);
  ads->hideView(AdKind::Banner, kUnit);
  ads->showView(AdKind::Banner, kUnit);
  EXPECT_TRUE(ads->click(AdKind::Banner));
  seconds(kDt);
  EXPECT_EQ(takeSeen(), (std::vector<std::string>{"banner revenue", "banner clicked"}));
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_EQ(revenue[0].adUnitId, kUnit);
  EXPECT_EQ(revenue[0].format, "BANNER");
  json banner = ads->state()["kinds"]["banner"]["units"][kUnit];
  EXPECT_EQ(banner["visible"], true);
  EXPECT_EQ(banner["position"], "bottom-center");
  // The colour reads back as red, green, blue and alpha in hex, so opaque black ends in FF.
  EXPECT_EQ(banner["background"], "#000000FF");
}

TEST_F(AdsStandIn, EveryCallAndEventIsRecordedWithGameTime) {
  initialize();
  // Clears the records left by initialize(), so exactly two remain: the load call and its outcome.
  events::take();
  ads->load(AdKind::Interstitial, kUnit);
  seconds(1);
  auto recorded = events::take();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0]["call"], "load");
  EXPECT_EQ(recorded[0]["adKind"], "interstitial");
  EXPECT_EQ(recorded[1]["event"], "loaded");
  // Relies on the default load latency of 0.5 s. Delivery waits for a frame, so one frame of
  // difference is allowed, plus a little for rounding in the summed times.
  EXPECT_NEAR(recorded[1]["time"].get<double>() - recorded[0]["time"].get<double>(), 0.5, kDt + 1e-9);
}

TEST_F(AdsStandIn, TestScreenClosesOnItsButtonsAndRewardedShowsCloseOnlyAfterTheCountdown) {
  initialize();
  ads->settings().presentation = TestModeMediation::Presentation::Screen;
  ads->settings().rewardCountdown = 3;
  // With a countdown of 3, the skip button is up at 1 s and gives no reward, and the close button
  // is up at 3.5 s and gives one. The two are never active together in these rows.
  struct Case {
    const char* button;
    double after;
    std::vector<std::string> expected;
  } cases[] = {{"btn_skip", 1, {"rewarded hidden"}}, {"btn_close", 3.5, {"rewarded reward", "rewarded hidden"}}};
  for (const Case& c : cases) {
    loadReady(AdKind::Rewarded);
    ads->show(AdKind::Rewarded, kUnit);
    seconds(c.after);
    // Drops the displayed and revenue events, so the check after the click sees only the
    // dismissal.
    takeSeen();
    Node* screen = engine.find("AdTestScreen");
    ASSERT_NE(screen, nullptr);
    // findChild() has to return inactive children too, as one of the two buttons is inactive in
    // either row.
    EXPECT_EQ(screen->findChild("btn_close")->activeSelf(), c.after > 3);
    EXPECT_EQ(screen->findChild("btn_skip")->activeSelf(), c.after < 3);
    ASSERT_TRUE(screen->findChild(c.button)->getComponent<Button>()->click());
    seconds(kDt);
    EXPECT_EQ(takeSeen(), c.expected) << c.button;
    // The frame that takes the dismissal is still a paused one: the screen covers it, so the
    // frozen game is never seen, and goes in the first frame the game runs again.
    EXPECT_NE(engine.find("AdTestScreen"), nullptr) << "the frozen game would show in this frame";
    seconds(kDt);
    EXPECT_EQ(engine.find("AdTestScreen"), nullptr) << "the screen goes with the ad";
  }
}

TEST(AdEventTest, DetachAndAttachAgainKeepsExactlyOneHandler) {
  AdEvent<int> event;
  int calls = 0;
  AdEvent<int>::Id id = event.attach([&](int) { ++calls; });
  // If detach left the old handler behind, six would be attached after these rounds and one emit
  // would count 6 instead of 1.
  for (int i = 0; i < 5; ++i) {
    event.detach(id);
    id = event.attach([&](int) { ++calls; });
  }
  EXPECT_EQ(event.count(), 1u);
  event.emit(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(event.detach(12345));
}

}  // namespace
}  // namespace engine
