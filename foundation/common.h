// The game's configuration of one session: version and name, debug and ad switches, deployment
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
  // The calling thread's session's configuration (engine/core/context.h): every game running in
  // the process has its own.
  static Common& get();
  // The start-up values.
  Common();

  std::string Lumetric_userCode;
  std::string Lumetric_appKey;
  std::string gameName;
  std::string ver;
  bool debug;
  bool KestradAD;
  bool orvinGameSDK;
  std::optional<std::string> WXCode;
  std::optional<std::string> OAID;
  std::optional<std::string> RDID;
  std::string appId;
  // The request-signing key. Never logged, shown or written to a file.
  std::string appKey;
  std::optional<nlohmann::json> configs;
  std::optional<nlohmann::json> userInfo;
  std::vector<std::string> guanQiaPaiXu;
  std::vector<std::string> piFuJieSuoShunXu;
  bool interstitial;
  bool rewarded;
  bool banner;
  std::vector<std::string> interstitial_guanQia;
  float interstitial_second;
  std::function<void()> callback_bannerAdClosed;
  std::function<void(const engine::AdInfo&)> callback_interstitialAdClosed;
  std::function<void(const engine::AdInfo&)> callback_videoAdClosed;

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
  // Every field of the session's configuration back to its start-up value.
  static void resetToDefaults();
};
