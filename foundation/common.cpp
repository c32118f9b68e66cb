// Start-up values of Common, one per session; the deployment identifiers come from the build.
#include "foundation/common.h"

#include <algorithm>

#include "engine/core/context.h"
#include "foundation/deployment_values.h"

namespace {
// Supplies each session's configuration: the constructor fills in the start-up values, get() finds
// the current session's copy, and resetToDefaults() overwrites that copy with a fresh one. The
// level order is assembled from single ids and inclusive number ranges, and levelNumberOf() later
// searches the session's live table, so changing that table changes the numbering.
void appendRange(std::vector<std::string>& out, int first, int last) {
  for (int id = first; id <= last; ++id) out.push_back(std::to_string(id));
}
}  // namespace

const char* Common::adMediationKey() { return deployment::kAdMediationKey; }
const char* Common::mediationShortName() { return deployment::kMediationShortName; }
const char* Common::configServer() { return deployment::kConfigServer; }
const char* Common::rewardBackend() { return deployment::kRewardBackend; }
bool Common::serversAreLocal() { return deployment::kServersAreLocal; }

int Common::levelNumberOf(const std::string& id) {
  const auto& guanQiaPaiXu = get().guanQiaPaiXu;
  auto at = std::find(guanQiaPaiXu.begin(), guanQiaPaiXu.end(), id);
  // The first entry, "1015", gives 1 and "602", the fifteenth, gives 15; 0 stays free to mean an
  // unknown id.
  return at == guanQiaPaiXu.end() ? 0 : static_cast<int>(at - guanQiaPaiXu.begin()) + 1;
}

// Position is meaning here: an id inserted in the middle raises the number of every later level.
// Ids must stay unique, since the search stops at the first match.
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

Common& Common::get() { return engine::Context::current().state<Common>(); }

// Assigns into the existing object, so references obtained from get() stay valid and see the new
// values.
void Common::resetToDefaults() { get() = Common(); }

// The bool and float fields have no initializer in the class, so a new one must be given its value
// here.
Common::Common() {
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
