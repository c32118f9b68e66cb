// The ad mediation SDK as the game sees it: an SDK key, initialisation with its "initialised"
// event, per full-screen kind load / is-ready / show, banner and MREC views, the mediation
// debugger, and per kind the SDK's events. An implementation may produce its events on any
// thread; they wait in a queue and run on the main thread when the frame delivers them
// (Engine::frame, right after host messages), each at the first delivery at or after its time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_info.h"
#include "engine/ads/ad_types.h"
#include "engine/core/math.h"

namespace engine {

struct AdSdkConfiguration {
  bool initialized = false;
  bool testMode = false;
  std::string countryCode;
};

// What one kind of ad reports. Views (banner, MREC) use loaded, loadFailed, clicked and
// revenuePaid; displayed, clicked and rewardReceived of full-screen ads come from the rewarded kinds.
struct AdEvents {
  AdEvent<const std::string&, const AdInfo&> loaded;
  AdEvent<const std::string&, const AdError&> loadFailed;
  AdEvent<const std::string&, const AdError&, const AdInfo&> displayFailed;
  AdEvent<const std::string&, const AdInfo&> displayed;
  AdEvent<const std::string&, const AdInfo&> clicked;
  AdEvent<const std::string&, const AdInfo&> hidden;
  AdEvent<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
  AdEvent<const std::string&, const AdInfo&> revenuePaid;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  AdEvent<const AdSdkConfiguration&> initialized;
  AdEvents& events(AdKind kind) { return events_[static_cast<size_t>(kind)]; }

  virtual void setSdkKey(const std::string& key) = 0;
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;
  virtual AdSdkConfiguration configuration() const = 0;

  // Full-screen kinds.
  virtual void load(AdKind kind, const std::string& adUnitId) = 0;
  virtual bool isReady(AdKind kind, const std::string& adUnitId) = 0;
  virtual void show(AdKind kind, const std::string& adUnitId, const std::string& placement = "",
                    const std::string& customData = "") = 0;

  // Banner and MREC views: created once (which loads them), then shown and hidden.
  virtual void createView(AdKind kind, const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void showView(AdKind kind, const std::string& adUnitId) = 0;
  virtual void hideView(AdKind kind, const std::string& adUnitId) = 0;
  virtual void setViewBackgroundColor(AdKind kind, const std::string& adUnitId, Color color) = 0;

  virtual void showMediationDebugger() = 0;

  // A full-screen ad covers the game: from its show until its dismissal has reached the game.
  // The engine holds the game's clock meanwhile, as a phone does with the app under an ad.
  virtual bool coversGame() const = 0;

  // Main thread: every queued event whose time has come, in time then posting order. Events
  // posted while delivering wait for the next delivery.
  void deliver(double now);
  // The time of the last delivery: the engine's clock that runs through pauses (Time::realTime).
  double now() const { return now_; }
  size_t queuedEvents() const;

 protected:
  // Any thread: run `event` on the main thread at the first delivery at or after time `at`.
  void post(double at, std::function<void()> event);

 private:
  struct Queued {
    double at;
    uint64_t order;
    std::function<void()> event;
  };
  std::array<AdEvents, kAdKindCount> events_;
  mutable std::mutex queueMutex_;
  std::vector<Queued> queue_;  // guarded by queueMutex_
  uint64_t nextOrder_ = 0;     // guarded by queueMutex_
  double now_ = 0;
};

}  // namespace engine
