// The mediation SDK stand-in, behaving like a real network in test mode: initialisation after a
// short latency, loads that take a configurable time and fail by a configurable sequence of error
// codes, ad-unit ids that never fill unless they have the form of a real one (16 lowercase hex
// digits), one full-screen ad on screen at a time, display failures on request, rewards only for a
// rewarded ad kept open for its countdown, revenue paid on each impression. Every call and every
// event is one "ads" entry of the events record, with the SDK's time (Time::realTime).
//
// A shown full-screen ad ends in one of two ways. On screen (a window, or when a test asks for it)
// a test-ad screen covers the game until the player closes it (ad_test_screen.h). On a timer
// (headless) it is dismissed after dismissAfter seconds, or never when that is unset, until
// closeShowing() (the runner's `ads close`). Either way the ad covers the game, which stands
// still, until its hidden event is delivered; the stand-in's own times run on the clock that a
// pause does not stop (Time::realTime).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ads/ad_mediation.h"
#include "engine/ads/ad_stand_in.h"
#include "engine/core/object.h"

namespace engine {

class Engine;

class TestModeMediation : public AdMediation, public AdStandIn {
 public:
  // The test-ad screen opens in this engine's scenes.
  explicit TestModeMediation(Engine& engine);
  ~TestModeMediation() override;

  void setSdkKey(const std::string& key) override;
  void initialize() override;
  bool isInitialized() const override { return initialized_; }
  AdSdkConfiguration configuration() const override;
  void load(AdKind kind, const std::string& adUnitId) override;
  bool isReady(AdKind kind, const std::string& adUnitId) override;
  void show(AdKind kind, const std::string& adUnitId, const std::string& placement = "",
            const std::string& customData = "") override;
  void createView(AdKind kind, const std::string& adUnitId, AdViewPosition position) override;
  void showView(AdKind kind, const std::string& adUnitId) override;
  void hideView(AdKind kind, const std::string& adUnitId) override;
  void setViewBackgroundColor(AdKind kind, const std::string& adUnitId, Color color) override;
  void showMediationDebugger() override;
  bool coversGame() const override { return showing_.has_value() || dismissing_; }

  Settings& settings() override { return settings_; }
  KindSettings& settings(AdKind kind) override { return kinds_[static_cast<size_t>(kind)]; }
  bool showing() const override { return showing_.has_value(); }
  std::optional<AdKind> showingKind() const override;
  double showingFor() const override;
  bool closeShowing() override;
  bool click(AdKind kind) override;
  bool onScreen() const override;
  nlohmann::json state() const override;

  // True when the key has the form of a real one: 86 letters, digits and "_".
  static bool keyLooksValid(const std::string& key);
  // True when the id has the form of a real ad unit: 16 lowercase hexadecimal digits.
  static bool adUnitIdLooksValid(const std::string& adUnitId);

 private:
  enum class Phase { Idle, Loading, Ready, Showing };
  struct Unit {
    Phase phase = Phase::Idle;
    AdInfo info;
    uint64_t loadSerial = 0;
    bool viewCreated = false;
    bool viewVisible = false;
    bool impressionPaid = false;
    AdViewPosition position = AdViewPosition::BottomCenter;
    std::optional<Color> background;
  };
  using UnitKey = std::pair<AdKind, std::string>;
  struct Showing {
    UnitKey unit;
    double since = 0;
    uint64_t serial = 0;
  };

  Unit& unit(AdKind kind, const std::string& adUnitId) { return units_[{kind, adUnitId}]; }
  void record(const std::string& what, const char* key, AdKind kind, const std::string& adUnitId,
              nlohmann::json extra = nlohmann::json::object()) const;
  // Starts a load whose result arrives after the kind's latency (also a view's load).
  void startLoad(AdKind kind, const std::string& adUnitId);
  std::optional<AdErrorCode> nextLoadFailure(AdKind kind, const std::string& adUnitId);
  AdInfo makeInfo(AdKind kind, const std::string& adUnitId);
  void displayFailed(AdKind kind, const std::string& adUnitId, AdErrorCode code, const AdInfo& info);
  void payViewImpression(AdKind kind, const std::string& adUnitId);
  void revenuePaid(AdKind kind, const std::string& adUnitId, const AdInfo& info);
  void openScreen(AdKind kind);
  void closeScreen();

  Settings settings_;
  std::array<KindSettings, kAdKindCount> kinds_;
  std::map<UnitKey, Unit> units_;
  std::string sdkKey_;  // secret: never recorded, logged or returned
  bool initializing_ = false;
  bool initialized_ = false;
  std::optional<Showing> showing_;
  bool dismissing_ = false;  // closed; its hidden event has not reached the game yet
  uint64_t serial_ = 0;
  uint64_t creatives_ = 0;
  NodeRef screen_;
  Engine* engine_;
};

}  // namespace engine
