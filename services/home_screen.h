// The one component through which the game uses the ad mediation SDK, on "Canvas/node_Kestrad".
// It initialises the SDK, keeps one interstitial, one rewarded video and one rewarded
// interstitial loaded (again after every use, failed loads retried after 2, 4, 8, 16, 32, then
// every 64 s), creates the banner and MREC views at the bottom centre, reports every paid
// impression to the attribution SDK, and hands the end of an interstitial or a rewarded video to
// the game through Common::get().callback_interstitialAdClosed / callback_videoAdClosed (never cleared:
// the stored action runs at every dismissal until a caller stores another). The same node
// carries the ad test panel: six buttons and three status labels, kept at zero scale by node_ui.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"

namespace engine {
struct AdInfo;
struct AdError;
}  // namespace engine

namespace engine {
class AdMediation;
}

class HomeScreen : public engine::Component {
 public:
  ENGINE_COMPONENT(HomeScreen)

  HomeScreen();

  // The attribution SDK's identifier of the mediation SDK, the source of every revenue report.
  static constexpr const char* kAttributionSource = "kestrad_sdk";

  // A secret of the publisher account: deliberately not a declared field, so neither the runner
  // nor a template dump can print it.
  std::string VexaSdkKey;
  std::string InterstitialAdUnitId = "3f9a1c07d2e4b865";
  std::string RewardedAdUnitId = "b71e04a9c3d25f68";
  std::string RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
  std::string BannerAdUnitId = "5c2d8e61f0a7b394";
  std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
  // Test-panel buttons and status labels (nodes carrying a Button / a Label); any may be missing.
  engine::NodeRef showInterstitialButton;
  engine::NodeRef showRewardedButton;
  engine::NodeRef showRewardedInterstitialButton;
  engine::NodeRef showBannerButton;
  engine::NodeRef showMRecButton;
  engine::NodeRef mediationDebuggerButton;
  engine::NodeRef interstitialStatusText;
  engine::NodeRef rewardedStatusText;
  engine::NodeRef rewardedInterstitialStatusText;
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;

  // The bridge on "Canvas/node_Kestrad", or nothing (with a log line naming the caller).
  static HomeScreen* find(engine::Engine& engine, const char* caller);
  // Seconds before the next load after `attempt` failures in a row: 2^min(attempt, 6).
  static double retryDelay(int attempt);

  void describe(engine::FieldVisitor& f) override;
  void start() override;
  void onDestroy() override;

  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();
  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowRewardedInterstitialAd();
  void ToggleBannerVisibility();
  void ToggleMRecVisibility();

  bool IsInterstitialReady() const;
  bool IsRewardedAdReady() const;
  bool IsRewardedInterstitialReady() const;

 private:
  engine::AdMediation& sdk() const;
  // What differs between the three full-screen kinds.
  struct FullScreenKind {
    engine::AdKind kind;
    std::string* adUnitId;
    engine::NodeRef* status;
    int* retryAttempt;
    const char* loadOperation;  // the handler a retry calls by name
    const char* logName;        // "Interstitial", "Rewarded ad", "Rewarded interstitial ad"
    const char* notReadyLog;    // nothing for the interstitial
    std::function<void(const engine::AdInfo&)>* closedAction;  // nothing for the rewarded interstitial
    uint64_t hiddenHandler = 0;
  };

  void onInitialized();
  void setUpFullScreen(FullScreenKind& k);
  // show: the view was asked for before it could be created, and is shown at once.
  void setUpView(engine::AdKind kind, const std::string& adUnitId, const char* logName, bool show);
  void load(FullScreenKind& k);
  void show(FullScreenKind& k, bool reattachDismissal, const char* call);
  bool ready(const FullScreenKind& k) const;
  void attachDismissal(FullScreenKind& k);
  void onLoadFailed(FullScreenKind& k, const engine::AdError& error);
  void onDismissed(FullScreenKind& k, const engine::AdInfo& info);
  void reportRevenue(const engine::AdInfo& info);
  void toggleView(engine::AdKind kind, const std::string& adUnitId, bool& showing, const engine::NodeRef& button,
                  const char* caption);

  // The banner and MREC views exist (the SDK reported its initialisation).
  bool viewsCreated_ = false;
  FullScreenKind interstitial_;
  FullScreenKind rewarded_;
  FullScreenKind rewardedInterstitial_;
  // Undoes every handler this bridge attached to the SDK's events.
  std::vector<std::function<void()>> detach_;
};
