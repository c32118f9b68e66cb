// Start-up values of Common; the deployment identifiers come from the build.
#include "foundation/common.h"

#include <algorithm>

#include "foundation/deployment_values.h"

std::string Common::Lumetric_userCode;
std::string Common::Lumetric_appKey;
std::string Common::gameName;
std::string Common::ver;
bool Common::debug;
bool Common::KestradAD;
bool Common::orvinGameSDK;
std::optional<std::string> Common::WXCode;
std::optional<std::string> Common::OAID;
std::optional<std::string> Common::RDID;
std::string Common::appId;
std::string Common::appKey;
std::optional<nlohmann::json> Common::configs;
std::optional<nlohmann::json> Common::userInfo;
std::vector<std::string> Common::guanQiaPaiXu;
std::vector<std::string> Common::piFuJieSuoShunXu;
bool Common::interstitial;
bool Common::rewarded;
bool Common::banner;
std::vector<std::string> Common::interstitial_guanQia;
float Common::interstitial_second;
std::function<void()> Common::callback_bannerAdClosed;
std::function<void(const engine::AdInfo&)> Common::callback_interstitialAdClosed;
std::function<void(const engine::AdInfo&)> Common::callback_videoAdClosed;

namespace {
void appendRange(std::vector<std::string>& out, int first, int last) {
  for (int id = first; id <= last; ++id) out.push_back(std::to_string(id));
}

// Runs before main so every reader sees the defaults.
const bool g_defaultsSet = (Common::resetToDefaults(), true);
}  // namespace

const char* Common::adMediationKey() { return deployment::kAdMediationKey; }
const char* Common::mediationShortName() { return deployment::kMediationShortName; }
const char* Common::configServer() { return deployment::kConfigServer; }
const char* Common::rewardBackend() { return deployment::kRewardBackend; }
bool Common::serversAreLocal() { return deployment::kServersAreLocal; }

int Common::levelNumberOf(const std::string& id) {
  auto at = std::find(guanQiaPaiXu.begin(), guanQiaPaiXu.end(), id);
  return at == guanQiaPaiXu.end() ? 0 : static_cast<int>(at - guanQiaPaiXu.begin()) + 1;
}

std::vector<std::string> Common::defaultLevelOrder() {
  std::vector<std::string> order{"1015", "1012", "1003", "1010", "1014", "1005", "1004", "1007", "1001", "1009",
                                 "1006", "1011", "1008", "1002", "602"};
  appendRange(order, 1016, 1020);
  appendRange(order, 2001, 2026);
  for (const char* id : {"1", "603", "604", "605", "100", "607", "608", "609", "610"}) order.push_back(id);
  appendRange(order, 801, 805);
  for (const char* id : {"611", "606"}) order.push_back(id);
  appendRange(order, 101, 106);
  appendRange(order, 2, 99);
  return order;
}

std::vector<std::string> Common::defaultSkinOrder() {
  return {"ndog_1", "ndog_2", "ndog_3", "ndog_4", "ndog_5", "ndog_6", "ndog_7", "ndog_8"};
}

void Common::resetToDefaults() {
  (void)g_defaultsSet;
  Lumetric_userCode = deployment::kLumetricUserCode;
  Lumetric_appKey = deployment::kLumetricAppKey;
  gameName = "Buzzpaw";
  ver = "1.0.2";
  debug = false;
  KestradAD = true;
  orvinGameSDK = true;
  WXCode.reset();
  OAID.reset();
  RDID.reset();
  appId = deployment::kAppId;
  appKey = deployment::kAppKey;
  configs.reset();
  userInfo.reset();
  guanQiaPaiXu = defaultLevelOrder();
  piFuJieSuoShunXu = defaultSkinOrder();
  interstitial = true;
  rewarded = true;
  banner = true;
  interstitial_guanQia = {"2", "1"};
  interstitial_second = 1.0f;
  callback_bannerAdClosed = nullptr;
  callback_interstitialAdClosed = nullptr;
  callback_videoAdClosed = nullptr;
}
