// The mediation SDK's description of one ad impression, delivered with every loaded, displayed,
// clicked, dismissed, reward and revenue event and handed to the actions that run when an ad closes.
#pragma once

#include <string>

namespace engine {

struct AdInfo {
  std::string adUnitId;
  std::string format;            // "INTER", "REWARDED", "REWARDED_INTER", "BANNER", "MREC"
  std::string networkName;
  std::string networkPlacement;  // the network's own id of the slot that filled
  std::string placement;         // what the game passed to show (often empty)
  std::string creativeId;
  double revenue = 0;            // USD
  std::string revenuePrecision;
  std::string dspName;           // only some networks name the bidder
  // One readable line with every field, for logs and toasts.
  std::string toString() const {
    return "adUnitId=" + adUnitId + " format=" + format + " network=" + networkName +
           " networkPlacement=" + networkPlacement + " placement=" + placement + " creativeId=" + creativeId +
           " revenue=" + std::to_string(revenue) + (revenuePrecision.empty() ? "" : " (" + revenuePrecision + ")") +
           (dspName.empty() ? "" : " dsp=" + dspName);
  }
};

}  // namespace engine
