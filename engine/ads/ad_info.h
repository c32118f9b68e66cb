// The mediation SDK's description of one shown ad, handed to the actions that run when it closes.
#pragma once

#include <string>

namespace engine {

struct AdInfo {
  std::string adUnitId;
  std::string format;        // "INTER", "REWARDED", "BANNER", ...
  std::string networkName;
  std::string placement;
  double revenue = 0;        // USD
  std::string revenuePrecision;
  // One readable line with every field, for logs and toasts.
  std::string toString() const {
    return "adUnitId=" + adUnitId + " format=" + format + " network=" + networkName + " placement=" + placement +
           " revenue=" + std::to_string(revenue) + (revenuePrecision.empty() ? "" : " (" + revenuePrecision + ")");
  }
};

}  // namespace engine
