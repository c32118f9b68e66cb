// Analytics reports.
#include "foundation/game_analytics.h"

#include "engine/analytics/analytics.h"
#include "engine/core/platform.h"
#include "foundation/common.h"

// Forwards game events and ad clicks to the analytics services, sending nothing in the editor, and
// formats level numbers for use as tags.
void GameAnalytics::event(const std::string& name) {
  if (engine::platform::isEditor()) return;
  auto& analytics = engine::Analytics::instance();
  analytics.design().designEvent(name);
  analytics.custom().customEvent(name, {{"K1", "V1"}});
}

void GameAnalytics::adClick(const engine::AdInfo& info, int adType) {
  if (engine::platform::isEditor()) return;
  engine::Analytics::instance().custom().adClick({info.placement, adType, info.adUnitId, Common::mediationShortName()});
}

std::string GameAnalytics::levelTag(int levelNumber) {
  std::string digits = std::to_string(levelNumber);
  // Pads to three digits: 7 becomes "007", while 1234 stays whole. Without the test, the unsigned
  // subtraction would wrap for longer numbers.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}
