// The game's process-wide configuration: version and name, debug and ad switches, deployment
// identifiers, the level and skin order tables, ad pacing, the last remote configuration document
// and the actions the ad bridge runs when an ad closes. Nothing here is persisted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/ad_info.h"

class Common {
 public:
  static std::string Lumetric_userCode;
  static std::string Lumetric_appKey;
  static std::string gameName;
  static std::string ver;
  static bool debug;
  static bool KestradAD;
  static bool orvinGameSDK;
  static std::optional<std::string> WXCode;
  static std::optional<std::string> OAID;
  static std::optional<std::string> RDID;
  static std::string appId;
  // The request-signing key. Never logged, shown or written to a file.
  static std::string appKey;
  static std::optional<nlohmann::json> configs;
  static std::optional<nlohmann::json> userInfo;
  static std::vector<std::string> guanQiaPaiXu;
  static std::vector<std::string> piFuJieSuoShunXu;
  static bool interstitial;
  static bool rewarded;
  static bool banner;
  static std::vector<std::string> interstitial_guanQia;
  static float interstitial_second;
  static std::function<void()> callback_bannerAdClosed;
  static std::function<void(const engine::AdInfo&)> callback_interstitialAdClosed;
  static std::function<void(const engine::AdInfo&)> callback_videoAdClosed;

  // Deployment values that only the service layer reads.
  static const char* adMediationKey();  // secret: never logged, shown or written
  static const char* mediationShortName();
  static const char* configServer();   // root address; the configuration files are under "gameConfigs/"
  static const char* rewardBackend();  // root address; the API is under "api/v1/"
  // True when the deployment's servers are on this machine: only then may signed requests use plain http.
  static bool serversAreLocal();

  // The level number of a level id: its 1-based position in guanQiaPaiXu, 0 when it is not there.
  static int levelNumberOf(const std::string& id);
  static std::vector<std::string> defaultLevelOrder();
  static std::vector<std::string> defaultSkinOrder();
  // Every field back to its start-up value (a new run; tests use it between cases).
  static void resetToDefaults();
};
