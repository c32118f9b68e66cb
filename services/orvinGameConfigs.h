// Readers of the remote configuration document: each takes the parsed document and gives one
// value, or nothing with one warning line "orvinGameConfigs.<reader>: ..." when the value is
// missing or of the wrong type. A disabled item reads false on its _enable reader; the caller
// reads a value only after its _enable reader said true. The front_ readers take a key-list
// document (data is a list of config_key / config_val records).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class orvinGameConfigs {
 public:
  using Json = nlohmann::json;
  using List = std::vector<std::string>;

  static std::optional<bool> kaiGuan_all(const Json& document);
  static std::optional<bool> array_guanQiaPaiXu_enable(const Json& document);
  static std::optional<List> array_guanQiaPaiXu(const Json& document);
  static std::optional<bool> array_piFuJieSuoShunXu_enable(const Json& document);
  static std::optional<List> array_piFuJieSuoShunXu(const Json& document);
  // True while Common holds no configuration document; else the item's enable value.
  static std::optional<bool> bool_interstitial(const Json& document);
  static std::optional<bool> bool_rewarded(const Json& document);
  static std::optional<bool> bool_banner(const Json& document);
  static std::optional<bool> array_interstitial_guanQia_enable(const Json& document);
  static std::optional<List> array_interstitial_guanQia(const Json& document);
  static std::optional<bool> float_interstitial_second_enable(const Json& document);
  static std::optional<float> float_interstitial_second(const Json& document);

  static std::optional<int32_t> front_vi_allow_num(const Json& document);
  static std::optional<std::string> front_newest_version(const Json& document);
  static std::optional<std::string> front_newest_version_size(const Json& document);
  static std::optional<Json> front_newest_version_content(const Json& document);
  static std::optional<std::string> front_newest_apk_link(const Json& document);
  static std::optional<Json> front_activity_prize(const Json& document);
};
