// The configuration service's three signed calls.
#include "services/orvinGameSDK.h"

#include <fstream>
#include <sstream>

#include "foundation/common.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "foundation/random_helper.h"

// Builds the parameters for three calls to the configuration service and passes them to
// signed_request, which signs and sends them. The answers come back through handleAnswer in gated
// form, so the callback runs for code 0 alone. configsFromFile enters at that same step with a
// file's text, which puts a local configuration through the same checks as a downloaded one. The
// base address is read at the time of each call, so a change to url affects later requests.
std::string orvinGameSDK::url = orvinGameSDK::defaultUrl();

// The closing slash matters, because the calls append their file or operation name directly.
std::string orvinGameSDK::defaultUrl() { return std::string(Common::configServer()) + "gameConfigs/"; }

// Game name "demo" and version "1.2" give gameConfigs_demo_1.2.json, so a new version asks for a
// file of its own.
std::string orvinGameSDK::configFileName() { return "gameConfigs_" + Common::get().gameName + "_" + Common::get().ver + ".json"; }

std::string orvinGameSDK::getNonce() {
  return Global::GenerateMD5(PlayerData::getToken() + Global::GetTimeStamp(true) +
                             std::to_string(RandomHelper::GetGuidRandom(RandomHelper::ofSession(), 111111, 999999)));
}

void orvinGameSDK::configsFromFile(const std::string& path, const signed_request::DocumentCallback& callback) {
  const signed_request::Prefixes prefixes{"orvinGameSDK.configs:", "orvinGameSDK.游戏配置:"};
  std::ifstream in(path, std::ios::binary);
  // The whole file is copied into memory as it stands; the binary mode above keeps line ends
  // unchanged.
  std::stringstream body;
  body << in.rdbuf();
  // This catches a file that could not be opened. An empty file passes, because inserting nothing
  // marks body and not in; its empty text then fails to parse in handleAnswer and is logged as not
  // JSON.
  if (!in) {
    signed_request::handleAnswer("cannot read the configuration file " + path, "", prefixes,
                                 signed_request::Form::Gated, callback);
    return;
  }
  signed_request::handleAnswer("", body.str(), prefixes, signed_request::Form::Gated, callback);
}

void orvinGameSDK::configs(signed_request::DocumentCallback callback) {
  signed_request::Params params{{"token", PlayerData::getToken()},
                                {"appid", Common::get().appId},
                                {"timestamp", Global::GetTimeStamp(false)},
                                {"nonce", getNonce()}};
  signed_request::Prefixes prefixes{"orvinGameSDK.configs:", "orvinGameSDK.游戏配置:"};
  // The callback runs after this function has returned, so the lambda owns its copy of prefixes
  // and the moved callback. A reference to either local would dangle.
  signed_request::get(url + configFileName(), std::move(params), prefixes.failure,
                      [prefixes, callback = std::move(callback)](const WebRequestPtr& request) {
                        signed_request::handleAnswer(*request, prefixes, signed_request::Form::Gated, callback);
                      });
}

void orvinGameSDK::user(signed_request::DocumentCallback callback) {
  // An absent RDID is sent as an empty mb_token, so the pair is in the list either way. The order
  // of the pairs here is the order of the POST form, while the signature is made over the names
  // sorted.
  signed_request::Params params{{"appid", Common::get().appId},
                                {"code", PlayerData::getCode()},
                                {"mb_token", Common::get().RDID.value_or("")},
                                {"timestamp", Global::GetTimeStamp(false)},
                                {"token", PlayerData::getToken()},
                                {"nonce", getNonce()}};
  signed_request::Prefixes prefixes{"orvinGameSDK.user:", "orvinGameSDK.用户信息:"};
  signed_request::post(url + "user", std::move(params), prefixes.failure,
                       [prefixes, callback = std::move(callback)](const WebRequestPtr& request) {
                         signed_request::handleAnswer(*request, prefixes, signed_request::Form::Gated, callback);
                       });
}

void orvinGameSDK::adventures(signed_request::DocumentCallback callback) {
  // Same parameters as user apart from mb_token, but sent as a GET, so they travel in the query
  // sorted by name.
  signed_request::Params params{{"appid", Common::get().appId},
                                {"code", PlayerData::getCode()},
                                {"timestamp", Global::GetTimeStamp(false)},
                                {"token", PlayerData::getToken()},
                                {"nonce", getNonce()}};
  signed_request::Prefixes prefixes{"orvinGameSDK.adventures:", "orvinGameSDK.大转盘奖品列表:"};
  signed_request::get(url + "adventures", std::move(params), prefixes.failure,
                      [prefixes, callback = std::move(callback)](const WebRequestPtr& request) {
                        signed_request::handleAnswer(*request, prefixes, signed_request::Form::Gated, callback);
                      });
}
