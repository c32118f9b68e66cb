// The game's analytics reports on top of the two services: a named event to both, the ad-click
// record, and the level tag many event names end with. Nothing is sent on the development host.
#pragma once

#include <string>

#include "engine/ads/ad_info.h"

class GameAnalytics {
 public:
  // The design event to the first service, then the custom event {"K1": "V1"} to the second.
  static void event(const std::string& name);
  // The ad-click record for an ad that closed: adType 1 for rewarded videos, 3 for interstitials.
  static void adClick(const engine::AdInfo& info, int adType);
  // The level number left-padded with "0" to at least 3 characters: 7 → "007", 1234 → "1234".
  static std::string levelTag(int levelNumber);
};
