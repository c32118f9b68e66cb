// The ad bridge against the test-mode SDK on the fixed clock: the retry schedule and its reset,
// display failures, the closing actions of videos and interstitials, every kind's log lines, the
// test panel's buttons, the banner after the panel hid it, placeholder ids, the revenue reports,
// and a key that is never shown.
#include "services/home_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "engine/ads/ad_system.h"
#include "engine/ads/ad_stand_in.h"
#include "engine/content/field_access.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "foundation/common.h"
#include "tests/support/test_session.h"

namespace {

using engine::AdKind;
using nlohmann::json;

// One frame of the simulated clock, in seconds. Anything that fires on a frame can be up to this
// much late, so the retry checks allow for it.
constexpr double kDt = 1.0 / 60;

// Puts the bridge on a small scene with a status label and a banner button, and moves time only by
// stepping frames. SetUp runs no frame, so a test can still change unit ids, queued failures or
// button references before the bridge starts on the first one.
class HomeScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ads = engine.ads().testMode();
    // With the timer presentation a shown ad closes by itself once dismissAfter has passed, so the
    // tests only have to step time.
    ads->settings().presentation = engine::AdStandIn::Presentation::Timer;
    engine::Node* canvas = engine.createNode("Canvas");
    engine::Node* node = engine.createNode("node_Kestrad", canvas);
    bridge = node->addComponent<HomeScreen>();
    bridge->interstitialStatusText = engine::NodeRef(label(node, "interstitialStatus"));
    engine::Node* bannerButton = engine.createNode("btn_banner", node);
    bannerButton->addComponent<engine::Button>();
    // The bridge writes "Show Banner" or "Hide Banner" into this child label, which the tests find
    // with getComponentInChildren.
    label(bannerButton, "text");
    bridge->showBannerButton = engine::NodeRef(bannerButton);
  }

  engine::Node* label(engine::Node* parent, const char* name) {
    engine::Node* n = engine.createNode(name, parent);
    n->addComponent<engine::Label>();
    return n;
  }
  void seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame. Without it, 0.2 s divided by 1/60 could come
    // out just under 12 and be cut to 11 frames.
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) engine.frame(kDt);
  }
  // Everything recorded since the last call, kept for the queries below.
  void collect() {
    // Taking the events empties the engine's record, so they are appended here. To ignore the
    // past, a test calls collect() first and then clears recorded; clearing alone would leave
    // events not yet taken to turn up later.
    for (auto& e : engine::events::take()) recorded.push_back(e);
  }
  // Times of the recorded events whose field `key` equals `what`, over all that recorded holds and
  // not just what is new. Ad events must also belong to the kind in `current`, so a test sets that
  // before asking about anything but interstitials.
  std::vector<double> times(const char* kind, const char* key, const char* what) {
    collect();
    std::vector<double> out;
    for (auto& e : recorded)
      if (e["kind"] == kind && e.value(key, "") == what && (std::string(kind) != "ads" || e.value("adKind", "") ==
                                                             adKindName(current)))
        out.push_back(e["time"]);
    return out;
  }
  std::string status() { return bridge->interstitialStatusText->getComponent<engine::Label>()->text; }
  // Reading the log also drains it: a line passed over by one call is gone for the next, so a test
  // that checks several lines takes the log once and searches its own copy.
  static bool logHas(const std::string& line) {
    for (auto& l : engine::log::takeRecent())
      if (l == line) return true;
    return false;
  }

  // A session of its own: the configuration, the events record and the log start empty.
  test_support::TestSession session_;
  engine::Engine engine;
  engine::AdStandIn* ads = nullptr;
  HomeScreen* bridge = nullptr;
  std::vector<json> recorded;
  // The ad kind that times() filters by.
  AdKind current = AdKind::Interstitial;
};

// Seconds from each failed load to the load that retries it.
std::vector<double> retryGaps(const std::vector<double>& failures, const std::vector<double>& loads) {
  std::vector<double> gaps;
  // loads[0] is the first load, so the retry of failure i is load i + 1. This pairing holds only
  // while the loads fail one after another. A last failure whose retry has not come yet gives no
  // gap.
  for (size_t i = 0; i < failures.size() && i + 1 < loads.size(); ++i) gaps.push_back(loads[i + 1] - failures[i]);
  return gaps;
}

// Extra gaps beyond the expected ones are accepted. A failed ASSERT here leaves this helper only,
// and the calling test goes on.
void expectGaps(const std::vector<double>& gaps, const std::vector<double>& expected) {
  ASSERT_GE(gaps.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], kDt + 1e-6) << "retry " << i + 1;
}

TEST_F(HomeScreenTest, SevenFailuresWaitTheGrowingDelaysAndASuccessStartsTheSeriesAgain) {
  ads->settings(AdKind::Interstitial).loadFailures.assign(7, engine::AdErrorCode::NoFill);
  // The seven waits add up to 190 s and this runs 196 s, which leaves 6 s for the SDK to
  // initialise and for the latency of eight loads.
  seconds(1 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 5);
  EXPECT_EQ(bridge->interstitialRetryAttempt, 0) << "the eighth load filled";
  EXPECT_EQ(status(), "Loaded");
  auto failures = times("ads", "event", "loadFailed");
  ASSERT_EQ(failures.size(), 7u);
  // The delay is 2 to the power of the attempt number, with the power held at 6: attempt 1 waits 2
  // s, attempt 6 waits 64 s, and attempt 7 waits 64 s again.
  expectGaps(retryGaps(failures, times("ads", "call", "load")), {2, 4, 8, 16, 32, 64, 64});

  // The ad already loaded is not affected; this failure is used up by the reload that follows its
  // dismissal.
  ads->settings(AdKind::Interstitial).loadFailures.assign(1, engine::AdErrorCode::NetworkError);
  ads->settings(AdKind::Interstitial).revenue = 0.5;
  bridge->ShowInterstitial();
  // Long enough for the ad to close and its reload to fail, but short of the 2 s retry, so the
  // counter and the countdown text can be read in between.
  seconds(ads->settings().dismissAfter.value() + ads->settings(AdKind::Interstitial).loadLatency + 0.2);
  EXPECT_EQ(bridge->interstitialRetryAttempt, 1);
  EXPECT_EQ(status(), "Load failed: NetworkError\nRetrying in 2s...");
  recorded.clear();
  // The retry is due 2 s after the failure, so by now it has begun, and the status shows a load
  // that has not finished.
  seconds(2.2);
  EXPECT_EQ(status(), "Loading...");
}

TEST_F(HomeScreenTest, ADisplayFailureLoadsAgainAtOnceKeepsTheCounterAndRunsNoAction) {
  int closed = 0;
  Common::get().callback_interstitialAdClosed = [&](const engine::AdInfo&) { ++closed; };
  seconds(1);
  // A value no failure produced, so that a reset can be told from a counter that was zero all
  // along.
  bridge->interstitialRetryAttempt = 3;
  ads->settings(AdKind::Interstitial).displayFailures = {engine::AdErrorCode::AdDisplayFailed};
  // Drops the first load from the record, so the single load counted below is the one that follows
  // the display failure.
  collect();
  recorded.clear();
  bridge->ShowInterstitial();
  seconds(1);
  auto failed = times("ads", "event", "displayFailed");
  auto loads = times("ads", "call", "load");
  ASSERT_EQ(failed.size(), 1u);
  ASSERT_EQ(loads.size(), 1u);
  // Equal times mean that the failure's handler asked for the load itself, with no retry delay
  // between.
  EXPECT_DOUBLE_EQ(loads[0], failed[0]) << "reloaded in the same delivery";
  EXPECT_EQ(bridge->interstitialRetryAttempt, 0) << "the reload succeeded";
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(logHas("info: Interstitial failed to display with error code: AdDisplayFailed"));
}

TEST_F(HomeScreenTest, DisplayFailureLeavesTheRetryCounterAsItWas) {
  seconds(1);
  ads->settings(AdKind::Interstitial).displayFailures = {engine::AdErrorCode::AdDisplayFailed};
  // Set after the first load has filled, so it slows just the reload. At 10 s that is still
  // pending when the checks run one second later, and no success has reset the counter yet.
  ads->settings(AdKind::Interstitial).loadLatency = 10;
  bridge->interstitialRetryAttempt = 3;
  bridge->ShowInterstitial();
  seconds(1);
  EXPECT_EQ(bridge->interstitialRetryAttempt, 3);
  EXPECT_EQ(status(), "Loading...");
}

TEST_F(HomeScreenTest, AVideoClosedEarlyRunsTheStoredActionOnceAndTheSlotStays) {
  current = AdKind::Rewarded;
  std::vector<std::string> closedUnits;
  Common::get().callback_videoAdClosed = [&](const engine::AdInfo& info) { closedUnits.push_back(info.adUnitId); };
  ads->settings().dismissAfter = 1;  // the countdown is 5 s: no reward
  seconds(1);
  ASSERT_TRUE(bridge->IsRewardedAdReady());
  bridge->ShowRewardedAd();
  // Covers the dismissal after 1 s and the reload behind it, so the second ShowRewardedAd finds a
  // video ready.
  seconds(2);
  EXPECT_EQ(closedUnits, std::vector<std::string>{bridge->RewardedAdUnitId});
  EXPECT_TRUE(times("ads", "event", "rewardReceived").empty());
  EXPECT_TRUE(Common::get().callback_videoAdClosed) << "never cleared";
  bridge->ShowRewardedAd();
  seconds(2);
  EXPECT_EQ(closedUnits.size(), 2u) << "the same stored action runs at the next dismissal";
}

TEST_F(HomeScreenTest, ManyInterstitialsInARowRunTheActionOncePerDismissal) {
  int closed = 0;
  Common::get().callback_interstitialAdClosed = [&](const engine::AdInfo&) { ++closed; };
  ads->settings().dismissAfter = 0.5;
  seconds(1);
  for (int i = 1; i <= 6; ++i) {
    ASSERT_TRUE(bridge->IsInterstitialReady()) << i;
    bridge->ShowInterstitial();
    // 0.5 s until the ad closes, and the rest for the reload that the next round's readiness check
    // needs.
    seconds(1.2);
    // If each show added a handler of its own, the count would run 1, 3, 6 instead of 1, 2, 3.
    EXPECT_EQ(closed, i);
  }
  // The bridge's one subscription serves all six shows.
  EXPECT_EQ(engine.ads().mediation().events(AdKind::Interstitial).hidden.count(), 1u);
}

TEST_F(HomeScreenTest, NotReadyWritesTheStatusLogsForTheRewardedKindsAndRunsNothing) {
  int closed = 0;
  Common::get().callback_interstitialAdClosed = [&](const engine::AdInfo&) { ++closed; };
  Common::get().callback_videoAdClosed = [&](const engine::AdInfo&) { ++closed; };
  // Three failures each keep both kinds empty for the whole test: their retries wait 2, 4 and then
  // 8 s, and the test ends after 11 s. The rewarded interstitial needs none, as its placeholder id
  // does not fill.
  ads->settings(AdKind::Interstitial).loadFailures.assign(3, engine::AdErrorCode::NoFill);
  ads->settings(AdKind::Rewarded).loadFailures.assign(3, engine::AdErrorCode::NoFill);
  seconds(1);
  // Discards the lines of the failed loads, so the comparison below sees just what the three show
  // calls wrote.
  engine::log::takeRecent();
  bridge->ShowInterstitial();
  EXPECT_EQ(status(), "Ad not ready");
  bridge->ShowRewardedAd();
  bridge->ShowRewardedInterstitialAd();
  // An exact match: the interstitial reports through its status label and adds no line here.
  EXPECT_EQ(engine::log::takeRecent(),
            (std::vector<std::string>{"info: RewardedAd：Ad not ready", "info: RewardedInterstitialAd：Ad not ready"}));
  // A refused request is not kept for later, and the closing actions do not run in place of an ad.
  seconds(10);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(times("ads", "call", "show").empty()) << "nothing was asked of the SDK's show";
}

// Every log line of one kind's whole cycle: a failed load, the retry that fills, a show with a
// click, a dismissal after the reward countdown, and the reload.
TEST_F(HomeScreenTest, EachKindWritesItsLogLinesThroughAWholeCycle) {
  bridge->RewardedInterstitialAdUnitId = "0123456789abcdef";  // a real-looking id, so it fills
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial})
    ads->settings(kind).loadFailures.assign(1, engine::AdErrorCode::NoFill);
  // The reward comes at 0.5 s and the dismissal at 1 s, which fixes the order of those two log
  // lines.
  ads->settings().rewardCountdown = 0.5;
  ads->settings().dismissAfter = 1;
  // In turn: initialising, the failed load, the 2 s retry delay, the load that fills, and a small
  // margin. The three kinds go through this side by side.
  seconds(0.2 + 0.5 + 2 + 0.5 + 0.1);
  const std::vector<std::function<void()>> shows{[&] { bridge->ShowInterstitial(); }, [&] { bridge->ShowRewardedAd(); },
                                                 [&] { bridge->ShowRewardedInterstitialAd(); }};
  for (auto& show : shows) {
    show();
    // The ad is on screen and the 0.5 s countdown still runs, so the click is logged before the
    // reward.
    seconds(0.2);
    ASSERT_TRUE(ads->click(*ads->showingKind()));
    // The dismissal, the reload and a margin, so each cycle ends with its second "loaded" line
    // before the next ad is shown.
    seconds(1 + 0.5 + 0.1);
  }
  bridge->ToggleBannerVisibility();
  seconds(0.1);
  ASSERT_TRUE(ads->click(AdKind::Banner));
  seconds(0.1);

  // Taken once for all the kinds, since a second call would find the log empty.
  std::vector<std::string> lines = engine::log::takeRecent();
  auto linesOf = [&](const std::string& name) {
    std::vector<std::string> out;
    // Matches from the start of the line. The space after the name keeps longer names out, and
    // substr(6) cuts off "info: ".
    for (auto& line : lines)
      if (line.rfind("info: " + name + " ", 0) == 0) out.push_back(line.substr(6));
    return out;
  };
  // The interstitial was shown and clicked as well, but the bridge writes no line for either.
  EXPECT_EQ(linesOf("Interstitial"),
            (std::vector<std::string>{"Interstitial failed to load with error code: NoFill", "Interstitial loaded",
                                      "Interstitial revenue paid", "Interstitial dismissed", "Interstitial loaded"}));
  for (std::string name : {"Rewarded ad", "Rewarded interstitial ad"})
    EXPECT_EQ(linesOf(name), (std::vector<std::string>{name + " failed to load with error code: NoFill", name + " loaded",
                                                       name + " displayed", name + " revenue paid", name + " clicked",
                                                       name + " received reward", name + " dismissed", name + " loaded"}));
  EXPECT_EQ(linesOf("Banner ad"),
            (std::vector<std::string>{"Banner ad loaded", "Banner ad revenue paid", "Banner ad clicked"}));
  // One line although several seconds have passed: the bridge does not retry a view that failed to
  // load.
  EXPECT_EQ(linesOf("MRec ad"), std::vector<std::string>{"MRec ad failed to load with error code: InvalidAdUnitId"});
}

TEST_F(HomeScreenTest, TheGamesBannerCallShowsTheBannerAgainAfterThePanelHidIt) {
  current = AdKind::Banner;
  seconds(1);
  bridge->ToggleBannerVisibility();  // the test panel: show
  bridge->ToggleBannerVisibility();  // the test panel: hide
  EXPECT_FALSE(bridge->isBannerShowing);
  // The toggle acts on this flag alone. Forcing it to false first makes the next call a show,
  // whatever the panel did before.
  bridge->isBannerShowing = false;  // what the home screen and the HUD do before calling
  bridge->ToggleBannerVisibility();
  EXPECT_TRUE(bridge->isBannerShowing);
  EXPECT_EQ(ads->state()["kinds"]["banner"]["units"][bridge->BannerAdUnitId]["visible"], true);
  EXPECT_EQ(ads->state()["kinds"]["banner"]["units"][bridge->BannerAdUnitId]["background"], "#000000FF");
  EXPECT_EQ(bridge->showBannerButton->getComponentInChildren<engine::Label>()->text, "Hide Banner");
  // The first and third toggles; the one between them hid the view.
  EXPECT_EQ(times("ads", "call", "showView").size(), 2u);
}

TEST_F(HomeScreenTest, ABannerAskedForBeforeTheSdkIsReadyShowsOnceItIs) {
  current = AdKind::Banner;
  // A single frame runs the bridge's start and leaves the SDK still initialising, which is the
  // state this test needs.
  engine.frame(kDt);  // the bridge's start: the SDK is initialising
  ASSERT_FALSE(ads->state()["initialized"]);
  bridge->isBannerShowing = false;  // the home screen's request, as the game scene opens
  bridge->ToggleBannerVisibility();
  EXPECT_TRUE(bridge->isBannerShowing);
  seconds(0.5);  // initialised, and the view created
  ASSERT_TRUE(ads->state()["initialized"]);
  EXPECT_EQ(ads->state()["kinds"]["banner"]["units"][bridge->BannerAdUnitId]["visible"], true);
  // The early request leads to one show and is not repeated when the view is created.
  EXPECT_EQ(times("ads", "call", "showView").size(), 1u);
  EXPECT_EQ(ads->state()["kinds"]["mrec"]["units"][bridge->MRecAdUnitId]["visible"], false) << "only what was asked";
}

TEST_F(HomeScreenTest, ABannerShownAndHiddenBeforeTheSdkIsReadyStaysHidden) {
  engine.frame(kDt);
  // Show, then hide, both before there is a view. What counts once the SDK is ready is the last
  // state asked for.
  bridge->ToggleBannerVisibility();
  bridge->ToggleBannerVisibility();
  seconds(0.5);
  ASSERT_TRUE(ads->state()["initialized"]);
  EXPECT_FALSE(bridge->isBannerShowing);
  EXPECT_EQ(ads->state()["kinds"]["banner"]["units"][bridge->BannerAdUnitId]["visible"], false);
  EXPECT_EQ(bridge->showBannerButton->getComponentInChildren<engine::Label>()->text, "Show Banner");
}

TEST_F(HomeScreenTest, ThePanelsButtonsAreWiredAtStart) {
  engine::Node* debuggerButton = engine.createNode("btn_debugger", &bridge->node());
  debuggerButton->addComponent<engine::Button>();
  // Has to be set before the first frame, because the bridge connects its buttons when it starts.
  bridge->mediationDebuggerButton = engine::NodeRef(debuggerButton);
  seconds(1);
  collect();
  recorded.clear();
  ASSERT_TRUE(bridge->showBannerButton->getComponent<engine::Button>()->click());
  EXPECT_TRUE(bridge->isBannerShowing);
  EXPECT_EQ(bridge->showBannerButton->getComponentInChildren<engine::Label>()->text, "Hide Banner");
  ASSERT_TRUE(bridge->showBannerButton->getComponent<engine::Button>()->click());
  EXPECT_FALSE(bridge->isBannerShowing);
  EXPECT_EQ(bridge->showBannerButton->getComponentInChildren<engine::Label>()->text, "Show Banner");
  ASSERT_TRUE(debuggerButton->getComponent<engine::Button>()->click());
  collect();
  int debuggerCalls = 0;
  for (auto& e : recorded) debuggerCalls += e["kind"] == "ads" && e.value("call", "") == "showMediationDebugger";
  EXPECT_EQ(debuggerCalls, 1);
}

TEST_F(HomeScreenTest, PlaceholderIdsNeverLoadAndTheRewardedInterstitialRetriesEvery64s) {
  current = AdKind::RewardedInterstitial;
  // Nine waits, 62 s up to the 32 s step and then four of 64 s, with half a second of latency for
  // each of ten loads and some room at both ends.
  seconds(0.7 + 2 + 4 + 8 + 16 + 32 + 64 * 4 + 10 * 0.5 + 1);
  auto failures = times("ads", "event", "loadFailed");
  EXPECT_TRUE(times("ads", "event", "loaded").empty());
  expectGaps(retryGaps(failures, times("ads", "call", "load")), {2, 4, 8, 16, 32, 64, 64, 64, 64});
  // The same recorded events are read again for another kind; changing the filter is enough.
  current = AdKind::MRec;
  EXPECT_EQ(times("ads", "event", "loadFailed").size(), 1u) << "a view is not retried by the bridge";
  EXPECT_TRUE(times("ads", "event", "loaded").empty());
}

TEST_F(HomeScreenTest, EveryPaidImpressionIsReportedToAttributionInUsd) {
  ads->settings().dismissAfter = 0.5;
  seconds(1);
  bridge->isBannerShowing = false;
  bridge->ToggleBannerVisibility();
  bridge->ShowInterstitial();
  seconds(1);
  collect();
  std::vector<json> revenue;
  bool started = false;
  for (auto& e : recorded) {
    if (e["kind"] != "attribution") continue;
    // The attribution start counts only if it was made for the sandbox environment.
    if (e["call"] == "start") started = e["environment"] == "sandbox";
    if (e["call"] == "trackAdRevenue") revenue.push_back(e);
  }
  EXPECT_TRUE(started);
  // One report for each ad shown, in the order of showing. The interstitial's reload after its
  // dismissal brings no revenue, as a load alone is not an impression.
  ASSERT_EQ(revenue.size(), 2u);
  EXPECT_EQ(revenue[0]["adUnit"], bridge->BannerAdUnitId);
  EXPECT_EQ(revenue[1]["adUnit"], bridge->InterstitialAdUnitId);
  for (auto& r : revenue) {
    EXPECT_EQ(r["source"], HomeScreen::kAttributionSource);
    EXPECT_EQ(r["currency"], "USD");
    EXPECT_EQ(r["network"], ads->settings().networkName);
    EXPECT_GT(r["revenue"].get<double>(), 0);
  }
}

TEST_F(HomeScreenTest, TheSdkKeyIsHandedOverButNeverPrintable) {
  seconds(1);
  EXPECT_EQ(bridge->VexaSdkKey, Common::adMediationKey());
  // Access to fields by name does not find the key, so whatever reads the component that way
  // cannot print it.
  EXPECT_FALSE(engine::getField(*bridge, "VexaSdkKey").has_value());
  collect();
  for (auto& e : recorded) EXPECT_EQ(e.dump().find(Common::adMediationKey()), std::string::npos) << e.dump();
  EXPECT_EQ(ads->state().dump().find(Common::adMediationKey()), std::string::npos);
  // The state tells that a key was set without giving its value.
  EXPECT_TRUE(ads->state()["sdkKeySet"]);
}

}  // namespace
