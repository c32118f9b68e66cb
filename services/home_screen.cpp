// The ad bridge without a mediation SDK: requests are answered the way an SDK that never
// managed to load an ad answers them.
#include "services/home_screen.h"

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "foundation/scene_names.h"

namespace {

constexpr const char* kNotReady = "Ad not ready";

void recordRequest(const char* call, const nlohmann::json& details = nlohmann::json::object()) {
  nlohmann::json data = details;
  data["call"] = call;
  engine::events::record("ads", std::move(data));
}

void wire(const engine::NodeRef& node, std::function<void()> action) {
  if (auto* button = node ? node->getComponent<engine::Button>() : nullptr) button->addListener(std::move(action));
}

void setStatus(const engine::NodeRef& label, const std::string& text) {
  if (auto* l = label ? label->getComponent<engine::Label>() : nullptr) l->setText(text);
}

// The caption is the button's label child.
void setCaption(const engine::NodeRef& button, const std::string& text) {
  if (!button) return;
  if (auto* l = button->getComponentInChildren<engine::Label>(true)) l->setText(text);
}

}  // namespace

HomeScreen* HomeScreen::find(const char* caller) {
  engine::Node* node = engine::Engine::exists() ? engine::Engine::current().find(scene_names::kAdBridge) : nullptr;
  auto* bridge = node ? node->getComponent<HomeScreen>() : nullptr;
  if (!bridge) engine::log::warning(std::string(caller) + ": no HomeScreen on " + scene_names::kAdBridge);
  return bridge;
}

void HomeScreen::describe(engine::FieldVisitor& f) {
  f.field("VexaSdkKey", VexaSdkKey);
  f.field("InterstitialAdUnitId", InterstitialAdUnitId);
  f.field("RewardedAdUnitId", RewardedAdUnitId);
  f.field("RewardedInterstitialAdUnitId", RewardedInterstitialAdUnitId);
  f.field("BannerAdUnitId", BannerAdUnitId);
  f.field("MRecAdUnitId", MRecAdUnitId);
  f.field("showInterstitialButton", showInterstitialButton);
  f.field("showRewardedButton", showRewardedButton);
  f.field("showRewardedInterstitialButton", showRewardedInterstitialButton);
  f.field("showBannerButton", showBannerButton);
  f.field("showMRecButton", showMRecButton);
  f.field("mediationDebuggerButton", mediationDebuggerButton);
  f.field("interstitialStatusText", interstitialStatusText);
  f.field("rewardedStatusText", rewardedStatusText);
  f.field("rewardedInterstitialStatusText", rewardedInterstitialStatusText);
  f.field("isBannerShowing", isBannerShowing);
  f.field("isMRecShowing", isMRecShowing);
  f.field("interstitialRetryAttempt", interstitialRetryAttempt);
  f.field("rewardedRetryAttempt", rewardedRetryAttempt);
  f.field("rewardedInterstitialRetryAttempt", rewardedInterstitialRetryAttempt);
  f.handler("ShowInterstitial", [this](const engine::HandlerArgs&) { ShowInterstitial(); });
  f.handler("ShowRewardedAd", [this](const engine::HandlerArgs&) { ShowRewardedAd(); });
  f.handler("ShowRewardedInterstitialAd", [this](const engine::HandlerArgs&) { ShowRewardedInterstitialAd(); });
  f.handler("ToggleBannerVisibility", [this](const engine::HandlerArgs&) { ToggleBannerVisibility(); });
  f.handler("ToggleMRecVisibility", [this](const engine::HandlerArgs&) { ToggleMRecVisibility(); });
}

void HomeScreen::start() {
  wire(showInterstitialButton, [this] { ShowInterstitial(); });
  wire(showRewardedButton, [this] { ShowRewardedAd(); });
  wire(showRewardedInterstitialButton, [this] { ShowRewardedInterstitialAd(); });
  wire(showBannerButton, [this] { ToggleBannerVisibility(); });
  wire(showMRecButton, [this] { ToggleMRecVisibility(); });
  wire(mediationDebuggerButton, [] { recordRequest("ShowMediationDebugger"); });
}

// Nothing is ever loaded without an SDK.
bool HomeScreen::IsInterstitialReady() const { return false; }
bool HomeScreen::IsRewardedAdReady() const { return false; }
bool HomeScreen::IsRewardedInterstitialReady() const { return false; }

void HomeScreen::ShowInterstitial() {
  const bool ready = IsInterstitialReady();
  recordRequest("ShowInterstitial", {{"ready", ready}});
  if (!ready) setStatus(interstitialStatusText, kNotReady);
}

void HomeScreen::ShowRewardedAd() {
  const bool ready = IsRewardedAdReady();
  recordRequest("ShowRewardedAd", {{"ready", ready}});
  if (ready) return;
  setStatus(rewardedStatusText, kNotReady);
  engine::log::info("RewardedAd：Ad not ready");
}

void HomeScreen::ShowRewardedInterstitialAd() {
  const bool ready = IsRewardedInterstitialReady();
  recordRequest("ShowRewardedInterstitialAd", {{"ready", ready}});
  if (ready) return;
  setStatus(rewardedInterstitialStatusText, kNotReady);
  engine::log::info("RewardedInterstitialAd：Ad not ready");
}

void HomeScreen::ToggleBannerVisibility() {
  setCaption(showBannerButton, isBannerShowing ? "Show Banner" : "Hide Banner");
  recordRequest(isBannerShowing ? "HideBanner" : "ShowBanner");
  isBannerShowing = !isBannerShowing;
}

void HomeScreen::ToggleMRecVisibility() {
  setCaption(showMRecButton, isMRecShowing ? "Show MREC" : "Hide MREC");
  recordRequest(isMRecShowing ? "HideMRec" : "ShowMRec");
  isMRecShowing = !isMRecShowing;
}
