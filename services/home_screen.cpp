// The ad bridge: SDK start-up, the load / retry / show / dismiss cycle of the full-screen kinds,
// the two views, the revenue reports and the test panel.
#include "services/home_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ads/ad_system.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/handlers.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "foundation/common.h"
#include "foundation/scene_lookup.h"
#include "foundation/scene_names.h"

using engine::AdError;
using engine::AdInfo;
using engine::AdKind;
using engine::AdReward;

namespace {

// The attribution configuration's sample token: this build reports to the sandbox only.
constexpr const char* kAttributionAppToken = "{YourAppToken}";

// Every show or toggle request is recorded through here, whether or not an ad follows. The call
// name is written after the details are copied, so it wins over a detail of the same name.
void recordRequest(const char* call, const nlohmann::json& details = nlohmann::json::object()) {
  nlohmann::json data = details;
  data["call"] = call;
  data["bridge"] = true;
  engine::events::record("ads", std::move(data));
}

void wire(const engine::NodeRef& node, std::function<void()> action) {
  // An unset reference or a node without a Button is passed over, so start works with an
  // incomplete test panel.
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

// Shortest decimal form of a whole or fractional number of seconds ("2", "64", "0.5").
std::string shortest(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// Attaches to an SDK event and remembers how to detach again.
template <class Event, class Fn>
uint64_t attach(Event& event, std::vector<std::function<void()>>& detach, Fn fn) {
  uint64_t id = event.attach(std::move(fn));
  // The closure keeps a reference to the event, not a copy, so the SDK's event objects must
  // outlive detach_.
  detach.push_back([&event, id] { event.detach(id); });
  return id;
}

}  // namespace

// Each kind holds addresses of this object's own fields and of the closed-action slots in Common.
// Loads and shows therefore read the current ad unit id, and an action stored later is the one
// that runs. The addresses also mean that a copied or moved HomeScreen would still point at the
// old object.
HomeScreen::HomeScreen()
    : VexaSdkKey(Common::adMediationKey()),
      interstitial_{AdKind::Interstitial, &InterstitialAdUnitId, &interstitialStatusText, &interstitialRetryAttempt,
                    "LoadInterstitial", "Interstitial", nullptr, &Common::get().callback_interstitialAdClosed},
      rewarded_{AdKind::Rewarded, &RewardedAdUnitId, &rewardedStatusText, &rewardedRetryAttempt, "LoadRewardedAd",
                "Rewarded ad", "RewardedAd：Ad not ready", &Common::get().callback_videoAdClosed},
      rewardedInterstitial_{AdKind::RewardedInterstitial, &RewardedInterstitialAdUnitId, &rewardedInterstitialStatusText,
                            &rewardedInterstitialRetryAttempt, "LoadRewardedInterstitialAd", "Rewarded interstitial ad",
                            "RewardedInterstitialAd：Ad not ready", nullptr} {}

engine::AdMediation& HomeScreen::sdk() const { return engine().ads().mediation(); }

HomeScreen* HomeScreen::find(engine::Engine& engine, const char* caller) {
  return componentAt<HomeScreen>(engine, scene_names::kAdBridge, caller);
}

// The cap applies to the exponent: attempt 3 gives 8 s, attempt 6 gives 64 s, and attempt 20 still
// gives 64 s.
double HomeScreen::retryDelay(int attempt) { return std::pow(2.0, std::min(attempt, 6)); }

void HomeScreen::describe(engine::FieldVisitor& f) {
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
  // The names of the three load handlers must match the loadOperation texts set in the
  // constructor, since a retry finds its method by that name.
  f.handler("LoadInterstitial", [this](const engine::HandlerArgs&) { LoadInterstitial(); });
  f.handler("LoadRewardedAd", [this](const engine::HandlerArgs&) { LoadRewardedAd(); });
  f.handler("LoadRewardedInterstitialAd", [this](const engine::HandlerArgs&) { LoadRewardedInterstitialAd(); });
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
  wire(mediationDebuggerButton, [this] { sdk().showMediationDebugger(); });

  engine::AdMediation& ads = sdk();
  // The handler is attached before initialize is called, so the report is caught even if it
  // arrives during that call. The key also has to be set first.
  attach(ads.initialized, detach_, [this](const engine::AdSdkConfiguration&) { onInitialized(); });
  ads.setSdkKey(VexaSdkKey);
  ads.initialize();
}

void HomeScreen::onDestroy() {
  // The attached closures hold this or a reference to one of its kinds, so none may stay attached
  // once the component is gone.
  for (auto& undo : detach_) undo();
  detach_.clear();
  // Dismissal handlers are not in detach_, because show replaces them and their ids change. An id
  // of 0 means the SDK never reported its initialisation, so there is nothing to detach.
  for (FullScreenKind* k : {&interstitial_, &rewarded_, &rewardedInterstitial_})
    if (k->hiddenHandler) sdk().events(k->kind).hidden.detach(k->hiddenHandler);
}

void HomeScreen::onInitialized() {
  engine::log::info("Kestrad SDK initialized");
  // Ads are first requested here and not in start, since each set-up ends in a load and needs the
  // SDK ready.
  setUpFullScreen(interstitial_);
  setUpFullScreen(rewarded_);
  setUpFullScreen(rewardedInterstitial_);
  setUpView(AdKind::Banner, BannerAdUnitId, "Banner", isBannerShowing);
  setUpView(AdKind::MRec, MRecAdUnitId, "MRec", isMRecShowing);
  // From here on toggleView acts on the views directly; until now it only changed the flags that
  // the two setUpView calls have just read.
  viewsCreated_ = true;
  engine().ads().attribution().start(kAttributionAppToken, engine::AttributionEnvironment::Sandbox);
}

// --- the full-screen family -------------------------------------------------------------------

void HomeScreen::setUpFullScreen(FullScreenKind& k) {
  engine::AdEvents& e = sdk().events(k.kind);
  const std::string name = k.logName;
  // Capturing k by reference is sound because the kinds are members of this component and
  // onDestroy detaches the handler. Resetting the count makes the next failure wait 2 s again,
  // however long the last run of failures was.
  attach(e.loaded, detach_, [&k, name](const std::string&, const AdInfo&) {
    setStatus(*k.status, "Loaded");
    engine::log::info(name + " loaded");
    *k.retryAttempt = 0;
  });
  attach(e.loadFailed, detach_, [this, &k](const std::string&, const AdError& error) { onLoadFailed(k, error); });
  // An ad that could not be displayed is replaced at once, without the retry delay and without
  // touching the retry count. The closed action is not run from here.
  attach(e.displayFailed, detach_, [this, &k, name](const std::string&, const AdError& error, const AdInfo&) {
    engine::log::info(name + " failed to display with error code: " + engine::adErrorName(error.code));
    load(k);
  });
  // The interstitial gets none of these three handlers, which only write log lines.
  if (engine::isRewarded(k.kind)) {
    attach(e.displayed, detach_, [name](const std::string&, const AdInfo&) { engine::log::info(name + " displayed"); });
    attach(e.clicked, detach_, [name](const std::string&, const AdInfo&) { engine::log::info(name + " clicked"); });
    // The game's reward is tied to the dismissal, not to this event.
    attach(e.rewardReceived, detach_,
           [name](const std::string&, const AdReward&, const AdInfo&) { engine::log::info(name + " received reward"); });
  }
  // Kept apart from the attach calls above, because show must be able to replace this one handler
  // by its id.
  attachDismissal(k);
  attach(e.revenuePaid, detach_, [this, name](const std::string&, const AdInfo& info) {
    engine::log::info(name + " revenue paid");
    reportRevenue(info);
  });
  // The load comes last so that its outcome finds the handlers already attached.
  load(k);
}

void HomeScreen::attachDismissal(FullScreenKind& k) {
  // The id is stored in the kind for the later detach in show or onDestroy.
  k.hiddenHandler =
      sdk().events(k.kind).hidden.attach([this, &k](const std::string&, const AdInfo& info) { onDismissed(k, info); });
}

void HomeScreen::load(FullScreenKind& k) {
  setStatus(*k.status, "Loading...");
  sdk().load(k.kind, *k.adUnitId);
}

void HomeScreen::onLoadFailed(FullScreenKind& k, const AdError& error) {
  // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s, and the
  // status reads "Retrying in 2s...".
  ++*k.retryAttempt;
  const double delay = retryDelay(*k.retryAttempt);
  const std::string code = engine::adErrorName(error.code);
  setStatus(*k.status, "Load failed: " + code + "\nRetrying in " + shortest(delay) + "s...");
  engine::log::info(std::string(k.logName) + " failed to load with error code: " + code);
  const std::string operation = k.loadOperation;
  // The retry goes through the handler table: "LoadRewardedAd" leads to LoadRewardedAd and from
  // there to load, which sets the status back to "Loading...". A further failure comes back to
  // onLoadFailed with a higher count.
  invoke(delay, [this, operation] { engine::callHandler(*this, operation, {}); });
}

bool HomeScreen::ready(const FullScreenKind& k) const { return sdk().isReady(k.kind, *k.adUnitId); }

void HomeScreen::show(FullScreenKind& k, bool reattachDismissal, const char* call) {
  // Asked once, so the recorded value and the branch below cannot disagree.
  const bool isReady = ready(k);
  recordRequest(call, {{"ready", isReady}});
  // Nothing is loaded here: the next ad comes from the load already under way or from a pending
  // retry. The closed action does not run either, so a caller waiting for it must check readiness
  // first.
  if (!isReady) {
    setStatus(*k.status, "Ad not ready");
    if (k.notReadyLog) engine::log::info(k.notReadyLog);
    return;
  }
  setStatus(*k.status, "Showing");
  // The interstitial and the rewarded video pass true; the rewarded interstitial passes false and
  // keeps the handler it got in setUpFullScreen. The old handler must go before the new one is
  // attached, or one dismissal would run the closed action twice.
  if (reattachDismissal) {
    // Exactly one dismissal handler, however many ads were shown before.
    sdk().events(k.kind).hidden.detach(k.hiddenHandler);
    attachDismissal(k);
  }
  // Shown only after the dismissal handler is in place, so the end of this ad is not missed.
  sdk().show(k.kind, *k.adUnitId);
}

void HomeScreen::onDismissed(FullScreenKind& k, const AdInfo& info) {
  // Two cases are passed over: a kind without a slot, which is the rewarded interstitial, and a
  // slot in which no caller has stored an action yet.
  if (k.closedAction && *k.closedAction) {
    // A copy: the action may store another one in its own slot.
    auto action = *k.closedAction;
    action(info);
  }
  engine::log::info(std::string(k.logName) + " dismissed");
  // Asked for after the action has returned, so the action runs before the replacement ad is
  // requested.
  load(k);
}

void HomeScreen::LoadInterstitial() { load(interstitial_); }
void HomeScreen::LoadRewardedAd() { load(rewarded_); }
void HomeScreen::LoadRewardedInterstitialAd() { load(rewardedInterstitial_); }

// Readiness is asked of the SDK at each call and not kept here, so an answer holds only for the
// moment it is given.
bool HomeScreen::IsInterstitialReady() const { return ready(interstitial_); }
bool HomeScreen::IsRewardedAdReady() const { return ready(rewarded_); }
bool HomeScreen::IsRewardedInterstitialReady() const { return ready(rewardedInterstitial_); }

void HomeScreen::ShowInterstitial() { show(interstitial_, true, "ShowInterstitial"); }

void HomeScreen::ShowRewardedAd() { show(rewarded_, true, "ShowRewardedAd"); }

void HomeScreen::ShowRewardedInterstitialAd() { show(rewardedInterstitial_, false, "ShowRewardedInterstitialAd"); }

// --- banner and MREC ---------------------------------------------------------------------------

void HomeScreen::setUpView(AdKind kind, const std::string& adUnitId, const char* logName, bool show) {
  // Unlike the full-screen kinds, the views have no status label, retry count or dismissal
  // handler.
  engine::AdEvents& e = sdk().events(kind);
  const std::string name = logName;
  attach(e.loaded, detach_, [name](const std::string&, const AdInfo&) { engine::log::info(name + " ad loaded"); });
  // No retry: the SDK refreshes its views by itself.
  attach(e.loadFailed, detach_, [name](const std::string&, const AdError& error) {
    engine::log::info(name + " ad failed to load with error code: " + engine::adErrorName(error.code));
  });
  attach(e.clicked, detach_, [name](const std::string&, const AdInfo&) { engine::log::info(name + " ad clicked"); });
  attach(e.revenuePaid, detach_, [this, name](const std::string&, const AdInfo& info) {
    engine::log::info(name + " ad revenue paid");
    reportRevenue(info);
  });
  // Created after the handlers are attached, so the first load result is logged.
  sdk().createView(kind, adUnitId, engine::AdViewPosition::BottomCenter);
  // Only the banner gets a background colour; the MREC view keeps the SDK's own.
  if (kind == AdKind::Banner) sdk().setViewBackgroundColor(kind, adUnitId, engine::Color::black());
  if (show) sdk().showView(kind, adUnitId);  // asked for before the SDK was ready
}

void HomeScreen::toggleView(AdKind kind, const std::string& adUnitId, bool& showing, const engine::NodeRef& button,
                            const char* caption) {
  // Before the SDK is initialised there is no view to show or hide yet: the wish is kept in
  // `showing` and carried out when the view is created (setUpView).
  if (showing) {
    // The caption names what the next press will do, so hiding the view sets it to "Show ...". It
    // changes even before the view exists, in step with the stored wish.
    if (viewsCreated_) sdk().hideView(kind, adUnitId);
    setCaption(button, std::string("Show ") + caption);
  } else {
    if (viewsCreated_) sdk().showView(kind, adUnitId);
    setCaption(button, std::string("Hide ") + caption);
  }
  // showing refers to the component's own flag, the one setUpView receives. Two presses before
  // initialisation therefore cancel out and the view is created without being shown.
  showing = !showing;
}

void HomeScreen::ToggleBannerVisibility() {
  // The call name is chosen before toggleView flips the flag: a banner that is showing is recorded
  // as "HideBanner".
  recordRequest(isBannerShowing ? "HideBanner" : "ShowBanner");
  toggleView(AdKind::Banner, BannerAdUnitId, isBannerShowing, showBannerButton, "Banner");
}

void HomeScreen::ToggleMRecVisibility() {
  recordRequest(isMRecShowing ? "HideMRec" : "ShowMRec");
  toggleView(AdKind::MRec, MRecAdUnitId, isMRecShowing, showMRecButton, "MREC");
}

// Called for each paid impression of all five ad kinds. The amount is passed on as the SDK gave
// it, with no conversion, and is always labelled as US dollars.
void HomeScreen::reportRevenue(const AdInfo& info) {
  engine::AdRevenueRecord record;
  record.source = kAttributionSource;
  record.revenue = info.revenue;
  record.currency = "USD";
  record.network = info.networkName;
  record.adUnit = info.adUnitId;
  record.placement = info.placement;
  engine().ads().attribution().trackAdRevenue(record);
}
