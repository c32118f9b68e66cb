// The one component through which the game asks for ads, on "Canvas/node_Kestrad". This build
// has no mediation SDK behind it: nothing ever loads, so every full-screen request ends in
// "Ad not ready" and runs no closing action, and the banner is only shown or hidden by its flag.
// Each request is recorded as an "ads" event so the game's paths can be followed.
#pragma once

#include <string>

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class HomeScreen : public engine::Component {
 public:
  ENGINE_COMPONENT(HomeScreen)

  std::string VexaSdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
  std::string BannerAdUnitId;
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
  static HomeScreen* find(const char* caller);

  void describe(engine::FieldVisitor& f) override;
  void start() override;

  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowRewardedInterstitialAd();
  void ToggleBannerVisibility();
  void ToggleMRecVisibility();

  bool IsInterstitialReady() const;
  bool IsRewardedAdReady() const;
  bool IsRewardedInterstitialReady() const;
};
