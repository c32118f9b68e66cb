// The test-mode mediation stand-in: state per ad unit, events posted to the main-thread queue.
#include "engine/ads/test_mode_mediation.h"

#include <cctype>

#include <SDL2/SDL.h>

#include "engine/ads/ad_test_screen.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Plays a mediation SDK without a network: each ad unit moves from idle through loading to ready
// and, for a full-screen ad, showing, then back to idle. Calls change the state at once, but the
// game hears of it through events posted to the base class's queue, which run when deliver()
// reaches their time. initialize() has to finish before a load can succeed, and one full-screen ad
// shows at a time, held in showing_. Banner-like kinds load through createView instead and pay an
// impression once both loaded and visible. Calls and events are also written to the event log.
const char* phaseName(int phase) {
  // Indexed by Phase cast to int, so the order must follow that enum.
  static const char* const names[] = {"idle", "loading", "ready", "showing"};
  return names[phase];
}

}  // namespace

const char* presentationName(TestModeMediation::Presentation presentation) {
  switch (presentation) {
    case TestModeMediation::Presentation::Automatic: return "automatic";
    case TestModeMediation::Presentation::Screen: return "screen";
    case TestModeMediation::Presentation::Timer: return "timer";
  }
  return "automatic";
}

// Revenue is in USD for one impression: 0.0125 is 12.50 for a thousand interstitials.
TestModeMediation::TestModeMediation(Engine& engine) : engine_(&engine) {
  settings(AdKind::Interstitial).revenue = 0.0125;
  settings(AdKind::Rewarded).revenue = 0.02;
  settings(AdKind::RewardedInterstitial).revenue = 0.015;
  settings(AdKind::Banner).revenue = 0.0008;
  settings(AdKind::MRec).revenue = 0.002;
}

// Destroys the screen's node through engine_, so the engine must still be alive here.
TestModeMediation::~TestModeMediation() { closeScreen(); }

bool TestModeMediation::keyLooksValid(const std::string& key) {
  if (key.size() != 86) return false;
  // The character is read as unsigned because isalnum is undefined for negative values, which a
  // plain char may hold.
  for (unsigned char c : key)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

// Only lowercase hex passes: "0123456789abcdef" is valid, the same in capitals is not.
bool TestModeMediation::adUnitIdLooksValid(const std::string& adUnitId) {
  if (adUnitId.size() != 16) return false;
  for (char c : adUnitId)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The key names the sort of entry ("call", "event" or "result") and what is its value. Fields in
// extra are written last, so one with the same name as a common field replaces it.
void TestModeMediation::record(const std::string& what, const char* key, AdKind kind, const std::string& adUnitId,
                               nlohmann::json extra) const {
  nlohmann::json entry = {{key, what}, {"adKind", adKindName(kind)}, {"adUnitId", adUnitId}, {"time", now()}};
  for (auto& [k, v] : extra.items()) entry[k] = v;
  events::record("ads", std::move(entry));
}

// The key is kept whatever its form; initialize() only warns when it is empty and goes on.
void TestModeMediation::setSdkKey(const std::string& key) {
  sdkKey_ = key;
  bool valid = keyLooksValid(key);
  // The key itself is a secret: only whether it looks right is said.
  if (!valid) log::warning("ads.setSdkKey: the SDK key does not have the form of a publisher key");
  events::record("ads", {{"call", "setSdkKey"}, {"keyLooksValid", valid}, {"time", now()}});
}

void TestModeMediation::initialize() {
  events::record("ads", {{"call", "initialize"}, {"time", now()}});
  // Both flags are needed: the first covers the wait for initLatency, the second the time after
  // it. Without them a repeated call would emit initialized twice.
  if (initializing_ || initialized_) {
    log::warning("ads.initialize: already initialised; ignored");
    return;
  }
  if (sdkKey_.empty()) log::warning("ads.initialize: no SDK key was set");
  initializing_ = true;
  post(now() + settings_.initLatency, [this] {
    initializing_ = false;
    // Set before the emit, so that a listener can load an ad at once and configuration() already
    // reports success.
    initialized_ = true;
    events::record("ads", {{"event", "initialized"}, {"time", now()}});
    initialized.emit(configuration());
  });
}

AdSdkConfiguration TestModeMediation::configuration() const { return {initialized_, true, "ZZ"}; }

AdInfo TestModeMediation::makeInfo(AdKind kind, const std::string& adUnitId) {
  AdInfo info;
  info.adUnitId = adUnitId;
  info.format = adFormat(kind);
  info.networkName = settings_.networkName;
  info.networkPlacement = std::string("test_") + adKindName(kind);
  info.creativeId = "test-creative-" + std::to_string(++creatives_);
  info.revenue = settings(kind).revenue;
  info.revenuePrecision = "exact";
  info.dspName = "Test DSP";
  return info;
}

// Decides a load's outcome. The checks on state and id come before the scripted failures, so a
// load they refuse leaves the script as it was; otherwise each load takes one entry from the
// front, and an empty script means success.
std::optional<AdErrorCode> TestModeMediation::nextLoadFailure(AdKind kind, const std::string& adUnitId) {
  if (!initialized_) return AdErrorCode::SdkNotInitialized;
  if (!adUnitIdLooksValid(adUnitId)) return AdErrorCode::InvalidAdUnitId;
  auto& failures = settings(kind).loadFailures;
  if (failures.empty()) return std::nullopt;
  AdErrorCode code = failures.front();
  failures.pop_front();
  return code;
}

void TestModeMediation::startLoad(AdKind kind, const std::string& adUnitId) {
  Unit& u = unit(kind, adUnitId);
  u.phase = Phase::Loading;
  u.impressionPaid = false;
  // Marks this load as the unit's latest. A view created again while loading starts a second load,
  // and the first one's event then finds another serial and does nothing.
  uint64_t serial = ++u.loadSerial;
  // Settled now, not at delivery: a load started before initialisation fails even if the SDK is
  // ready by the time its event runs.
  std::optional<AdErrorCode> failure = nextLoadFailure(kind, adUnitId);
  AdInfo info = makeInfo(kind, adUnitId);
  post(now() + settings(kind).loadLatency, [this, kind, adUnitId, serial, failure, info] {
    Unit& u = unit(kind, adUnitId);
    if (u.loadSerial != serial || u.phase != Phase::Loading) return;
    if (failure) {
      u.phase = Phase::Idle;
      AdError error{*failure, std::string("test mode: ") + adErrorName(*failure)};
      record("loadFailed", "event", kind, adUnitId, {{"code", adErrorName(*failure)}});
      events(kind).loadFailed.emit(adUnitId, error);
      return;
    }
    u.phase = Phase::Ready;
    // The info was made when the load began, so a later change to the revenue setting does not
    // touch this ad.
    u.info = info;
    record("loaded", "event", kind, adUnitId, {{"creativeId", info.creativeId}});
    events(kind).loaded.emit(adUnitId, info);
    // Covers a view shown before its ad arrived; if it is still hidden, showView pays later.
    if (!isFullScreen(kind)) payViewImpression(kind, adUnitId);
  });
}

void TestModeMediation::load(AdKind kind, const std::string& adUnitId) {
  record("load", "call", kind, adUnitId);
  if (!isFullScreen(kind)) {
    log::warning(std::string("ads.load: a ") + adKindName(kind) + " loads when its view is created");
    return;
  }
  Unit& u = unit(kind, adUnitId);
  // A ready unit may load again and is not ready until that load ends. A showing one may not,
  // since startLoad would overwrite its phase in the middle of the show.
  if (u.phase == Phase::Loading || u.phase == Phase::Showing) {
    record("ignored", "result", kind, adUnitId, {{"reason", phaseName(static_cast<int>(u.phase))}});
    return;
  }
  startLoad(kind, adUnitId);
}

bool TestModeMediation::isReady(AdKind kind, const std::string& adUnitId) {
  // Looked up with find, so that asking about an unknown unit does not add it to the map.
  auto it = units_.find({kind, adUnitId});
  bool ready = initialized_ && isFullScreen(kind) && it != units_.end() && it->second.phase == Phase::Ready;
  record("isReady", "call", kind, adUnitId, {{"ready", ready}});
  return ready;
}

// Posted rather than emitted, so show() returns before the listener runs. The event holds a copy
// of info, as the caller passes the unit's own, which another load may replace meanwhile.
void TestModeMediation::displayFailed(AdKind kind, const std::string& adUnitId, AdErrorCode code, const AdInfo& info) {
  post(now(), [this, kind, adUnitId, code, info] {
    record("displayFailed", "event", kind, adUnitId, {{"code", adErrorName(code)}});
    events(kind).displayFailed.emit(adUnitId, AdError{code, std::string("test mode: ") + adErrorName(code)}, info);
  });
}

// Emits at once, so it is called from inside a queued event.
void TestModeMediation::revenuePaid(AdKind kind, const std::string& adUnitId, const AdInfo& info) {
  record("revenuePaid", "event", kind, adUnitId, {{"revenue", info.revenue}, {"network", info.networkName}});
  events(kind).revenuePaid.emit(adUnitId, info);
}

void TestModeMediation::show(AdKind kind, const std::string& adUnitId, const std::string& placement,
                             const std::string& customData) {
  record("show", "call", kind, adUnitId, {{"placement", placement}, {"customData", customData}});
  if (!isFullScreen(kind)) {
    log::warning(std::string("ads.show: a ") + adKindName(kind) + " is shown with showView");
    return;
  }
  Unit& u = unit(kind, adUnitId);
  // The refusals come before the scripted display failures and use none of them up; they also
  // leave the requested unit's phase alone.
  if (showing_) return displayFailed(kind, adUnitId, AdErrorCode::FullscreenAdAlreadyShowing, u.info);
  if (!initialized_ || u.phase != Phase::Ready) return displayFailed(kind, adUnitId, AdErrorCode::FullscreenAdNotReady, u.info);
  // Set before the failure check, so a scripted failure reports the placement too.
  u.info.placement = placement;
  auto& failures = settings(kind).displayFailures;
  if (!failures.empty()) {
    // A display failure uses the ad up: it has to be loaded again.
    AdErrorCode code = failures.front();
    failures.pop_front();
    u.phase = Phase::Idle;
    return displayFailed(kind, adUnitId, code, u.info);
  }
  u.phase = Phase::Showing;
  showing_ = Showing{{kind, adUnitId}, now(), ++serial_};
  AdInfo info = u.info;
  // Queued before the dismissal timer: even with dismissAfter at 0 both fall due together and the
  // queue's order puts displayed first.
  post(now(), [this, kind, adUnitId, info] {
    record("displayed", "event", kind, adUnitId);
    events(kind).displayed.emit(adUnitId, info);
    revenuePaid(kind, adUnitId, info);
  });
  // On a screen the player closes the ad, so no timer runs. Without a screen or dismissAfter it
  // stays up until closeShowing() is called.
  if (onScreen()) {
    openScreen(kind);
  } else if (settings_.dismissAfter) {
    // Ties the timer to this show. With dismissAfter at 5, an ad shown at 10 and closed at 12
    // leaves a timer for 15, which must not close another ad shown at 13.
    uint64_t serial = showing_->serial;
    post(now() + *settings_.dismissAfter, [this, serial] {
      if (showing_ && showing_->serial == serial) closeShowing();
    });
  }
}

std::optional<AdKind> TestModeMediation::showingKind() const {
  if (!showing_) return std::nullopt;
  return showing_->unit.first;
}

double TestModeMediation::showingFor() const { return showing_ ? now() - showing_->since : 0; }

bool TestModeMediation::closeShowing() {
  if (!showing_) return false;
  // Plain copies, not a structured binding: the web toolchain's clang 14 cannot capture those.
  const AdKind kind = showing_->unit.first;
  const std::string adUnitId = showing_->unit.second;
  // Worked out before showing_ is reset, after which showingFor() would give 0. With a countdown
  // of 5, closing at 4.9 s earns nothing; the tolerance lets a close at 5 s count despite
  // rounding.
  bool earned = isRewarded(kind) && showingFor() + 1e-9 >= settings_.rewardCountdown;
  double shownFor = showingFor();
  showing_.reset();
  dismissing_ = true;
  Unit& u = unit(kind, adUnitId);
  // The ad is used up: the unit must load again before the next show.
  u.phase = Phase::Idle;
  AdInfo info = u.info;
  record("close", "call", kind, adUnitId, {{"shownFor", shownFor}, {"earned", earned}});
  post(now(), [this, kind, adUnitId, info, earned] {
    // The screen stays up to the end, so the frozen game is not seen between close and hidden,
    // nor in this frame, which the game spends still paused: it goes at the next delivery, the
    // first frame the game runs again (unless another ad took the screen meanwhile).
    dismissing_ = false;
    // deliver() takes the due events out of the queue before running them, so this one waits for
    // the next delivery.
    post(now(), [this] {
      if (!showing_ && !dismissing_) closeScreen();
    });
    // The reward goes out before hidden, so a listener to hidden already knows whether it was
    // earned.
    if (earned) {
      AdReward reward{"coins", 1};
      record("rewardReceived", "event", kind, adUnitId, {{"label", reward.label}, {"amount", reward.amount}});
      events(kind).rewardReceived.emit(adUnitId, reward, info);
    }
    record("hidden", "event", kind, adUnitId);
    events(kind).hidden.emit(adUnitId, info);
  });
  return true;
}

bool TestModeMediation::click(AdKind kind) {
  std::string adUnitId;
  AdInfo info;
  if (showing_ && showing_->unit.first == kind) {
    adUnitId = showing_->unit.second;
    info = unit(kind, adUnitId).info;
  } else if (!isFullScreen(kind)) {
    // With no view's ad on show, a click takes the first visible, loaded view of the kind that the
    // map yields.
    for (auto& [key, u] : units_)
      if (key.first == kind && u.viewVisible && u.phase == Phase::Ready) {
        adUnitId = key.second;
        info = u.info;
        break;
      }
  }
  // Empty can only mean that nothing was found, since a unit with an empty id never gets past
  // loading.
  if (adUnitId.empty()) return false;
  post(now(), [this, kind, adUnitId, info] {
    record("clicked", "event", kind, adUnitId);
    events(kind).clicked.emit(adUnitId, info);
  });
  return true;
}

void TestModeMediation::createView(AdKind kind, const std::string& adUnitId, AdViewPosition position) {
  record("createView", "call", kind, adUnitId, {{"position", adViewPositionName(position)}});
  if (isFullScreen(kind)) {
    log::warning(std::string("ads.createView: a ") + adKindName(kind) + " has no view");
    return;
  }
  Unit& u = unit(kind, adUnitId);
  u.viewCreated = true;
  u.position = position;
  // Calls startLoad directly because load() turns view kinds away.
  startLoad(kind, adUnitId);
}

void TestModeMediation::payViewImpression(AdKind kind, const std::string& adUnitId) {
  Unit& u = unit(kind, adUnitId);
  // Called both when a load ends and when a view is shown; whichever comes second pays. The flag
  // holds until the next load, so hiding and showing the view again pays nothing more.
  if (!u.viewVisible || u.phase != Phase::Ready || u.impressionPaid) return;
  u.impressionPaid = true;
  AdInfo info = u.info;
  post(now(), [this, kind, adUnitId, info] { revenuePaid(kind, adUnitId, info); });
}

void TestModeMediation::showView(AdKind kind, const std::string& adUnitId) {
  record("showView", "call", kind, adUnitId);
  auto it = units_.find({kind, adUnitId});
  if (it == units_.end() || !it->second.viewCreated) {
    log::warning(std::string("ads.showView: no ") + adKindName(kind) + " view was created for " + adUnitId);
    return;
  }
  it->second.viewVisible = true;
  payViewImpression(kind, adUnitId);
}

void TestModeMediation::hideView(AdKind kind, const std::string& adUnitId) {
  record("hideView", "call", kind, adUnitId);
  auto it = units_.find({kind, adUnitId});
  if (it == units_.end() || !it->second.viewCreated) {
    log::warning(std::string("ads.hideView: no ") + adKindName(kind) + " view was created for " + adUnitId);
    return;
  }
  // Only visibility changes: a loaded ad stays ready and a running load goes on.
  it->second.viewVisible = false;
}

void TestModeMediation::setViewBackgroundColor(AdKind kind, const std::string& adUnitId, Color color) {
  record("setViewBackgroundColor", "call", kind, adUnitId, {{"color", color.hex()}});
  auto it = units_.find({kind, adUnitId});
  if (it == units_.end() || !it->second.viewCreated) {
    log::warning(std::string("ads.setViewBackgroundColor: no ") + adKindName(kind) + " view was created for " +
                 adUnitId);
    return;
  }
  it->second.background = color;
}

void TestModeMediation::showMediationDebugger() {
  events::record("ads", {{"call", "showMediationDebugger"}, {"time", now()}});
  log::info("ads: mediation debugger (test mode): " + state().dump());
}

bool TestModeMediation::onScreen() const {
  // Screen and Timer force the answer; Automatic draws the ad only when the renderer has a window,
  // so a run without one falls back to the timer.
  if (settings_.presentation != Presentation::Automatic) return settings_.presentation == Presentation::Screen;
  Renderer* renderer = engine_->renderer();
  return renderer && renderer->sdl() && SDL_RenderGetWindow(renderer->sdl()) != nullptr;
}

void TestModeMediation::openScreen(AdKind kind) {
  // At most one screen exists: the previous ad's may still be up, as it outlives its close by a
  // delivery or more.
  closeScreen();
  screen_ = AdTestScreen::open(*engine_, *this, kind);
}

void TestModeMediation::closeScreen() {
  if (Node* node = screen_.get())
    engine_->destroy(node);
  // Cleared so that a second call has nothing left to destroy.
  screen_ = NodeRef();
}

nlohmann::json TestModeMediation::state() const {
  nlohmann::json kinds = nlohmann::json::object();
  for (int i = 0; i < kAdKindCount; ++i) {
    const KindSettings& k = kinds_[i];
    nlohmann::json loadFailures = nlohmann::json::array(), displayFailures = nlohmann::json::array();
    for (AdErrorCode c : k.loadFailures) loadFailures.push_back(adErrorName(c));
    for (AdErrorCode c : k.displayFailures) displayFailures.push_back(adErrorName(c));
    kinds[adKindName(static_cast<AdKind>(i))] = {{"loadLatency", k.loadLatency},
                                                 {"loadFailures", loadFailures},
                                                 {"displayFailures", displayFailures},
                                                 {"revenue", k.revenue},
                                                 {"units", nlohmann::json::object()}};
  }
  // Runs after the loop above, which gave each kind the "units" object filled here.
  for (auto& [key, u] : units_) {
    nlohmann::json entry = {{"phase", phaseName(static_cast<int>(u.phase))}};
    if (u.viewCreated) {
      entry["visible"] = u.viewVisible;
      entry["position"] = adViewPositionName(u.position);
      entry["background"] = u.background ? nlohmann::json(u.background->hex()) : nlohmann::json();
    }
    kinds[adKindName(key.first)]["units"][key.second] = entry;
  }
  // Stays null when no ad is showing.
  nlohmann::json showing;
  if (showing_)
    showing = {{"adKind", adKindName(showing_->unit.first)}, {"adUnitId", showing_->unit.second}, {"for", showingFor()}};
  return {{"initialized", initialized_},
          {"sdkKeySet", !sdkKey_.empty()},
          {"time", now()},
          {"presentation", presentationName(settings_.presentation)},
          {"onScreen", onScreen()},
          {"dismissAfter", settings_.dismissAfter ? nlohmann::json(*settings_.dismissAfter) : nlohmann::json("never")},
          {"rewardCountdown", settings_.rewardCountdown},
          {"initLatency", settings_.initLatency},
          {"showing", showing},
          {"kinds", kinds}};
}

}  // namespace engine
