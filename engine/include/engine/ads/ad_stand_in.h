// What tests and the scripted runner may do to the ad SDK stand-in: set its latencies, failures and
// revenue, close or click the ad on screen, and read its whole state. The stand-in itself is inside
// the engine (engine/ads/test_mode_mediation.h); this is its control panel.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ads/ad_types.h"

namespace engine {

class AdStandIn {
 public:
  // How a shown full-screen ad ends: a test-ad screen the player closes, or a timer.
  enum class Presentation { Automatic, Screen, Timer };

  struct KindSettings {
    double loadLatency = 0.5;                 // seconds from load to its result (the clock a pause does not stop)
    std::deque<AdErrorCode> loadFailures;     // the next loads fail with these, in order
    std::deque<AdErrorCode> displayFailures;  // the next shows fail with these, in order
    double revenue = 0;                       // USD per impression
  };

  struct Settings {
    double initLatency = 0.2;
    std::optional<double> dismissAfter = 6.0;  // on a timer; nothing: never by itself
    double rewardCountdown = 5.0;              // a rewarded ad closed sooner earns no reward
    Presentation presentation = Presentation::Automatic;
    std::string networkName = "Kestrad Test Network";
  };

  virtual Settings& settings() = 0;
  virtual KindSettings& settings(AdKind kind) = 0;

  // The full-screen ad on screen, if any.
  virtual bool showing() const = 0;
  virtual std::optional<AdKind> showingKind() const = 0;
  // Seconds the showing ad has been on screen; 0 when none.
  virtual double showingFor() const = 0;
  // Dismisses the showing ad now, as its close button does (a rewarded ad open for less than the
  // countdown earns nothing). False when none is showing.
  virtual bool closeShowing() = 0;
  // A click on the showing full-screen ad of that kind, or on the visible loaded view of that kind.
  virtual bool click(AdKind kind) = 0;
  // Whether the showing ad is drawn as a test-ad screen rather than ended by a timer.
  virtual bool onScreen() const = 0;
  // Everything a test may want to see: settings, per kind and ad unit the phase, the showing ad.
  // Never the SDK key.
  virtual nlohmann::json state() const = 0;

 protected:
  ~AdStandIn() = default;
};

const char* presentationName(AdStandIn::Presentation presentation);

}  // namespace engine
