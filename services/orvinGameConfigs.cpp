// The remote configuration readers, on the shared value conversions.
#include "services/orvinGameConfigs.h"

#include "foundation/common.h"
#include "services/config_values.h"

namespace cv = config_values;

namespace {

// Looks up single values in two shapes of configuration document and converts them to typed
// optionals. The item readers walk a fixed path under "data", to an item's "enable" or "data"
// member, while the front_ readers search a key list through keyList. Both then hand the value
// found to a converter from config_values, together with a log prefix naming the reader. An empty
// result means the value could not be read, which callers must keep apart from a value of false.
std::string prefix(const char* reader) { return std::string("orvinGameConfigs.") + reader + ":"; }

std::optional<bool> enabled(const nlohmann::json& document, const char* item, const char* reader) {
  // Without an item the path is data.enable, the switch for the whole document; with "bool_banner"
  // it is data.bool_banner.enable.
  const auto* v = item ? cv::at(document, {"data", item, "enable"}, prefix(reader)) : cv::at(document, {"data", "enable"}, prefix(reader));
  return v ? cv::toBool(*v, prefix(reader)) : std::nullopt;
}

std::optional<std::vector<std::string>> list(const nlohmann::json& document, const char* item, const char* reader) {
  // The inner "data" is the item's own value, next to its "enable" member; the outer one belongs
  // to the whole document.
  const auto* v = cv::at(document, {"data", item, "data"}, prefix(reader));
  return v ? cv::toList(*v, prefix(reader)) : std::nullopt;
}

std::optional<bool> adSwitch(const nlohmann::json& document, const char* item, const char* reader) {
  // The document argument is not looked at in this case, so even an item that it lacks reads as
  // true. RemoteConfig::apply stores the document in Common before it calls these readers, so that
  // there the item's enable value decides.
  if (!Common::get().configs) return true;
  return enabled(document, item, reader);
}

}  // namespace

using J = nlohmann::json;

std::optional<bool> orvinGameConfigs::kaiGuan_all(const J& d) { return enabled(d, nullptr, "kaiGuan_all"); }
std::optional<bool> orvinGameConfigs::array_guanQiaPaiXu_enable(const J& d) {
  // The item and the reader name differ on purpose: the lookup needs the item, and the log line
  // needs the _enable name to tell this reader from the one for the list.
  return enabled(d, "array_guanQiaPaiXu", "array_guanQiaPaiXu_enable");
}
std::optional<orvinGameConfigs::List> orvinGameConfigs::array_guanQiaPaiXu(const J& d) {
  return list(d, "array_guanQiaPaiXu", "array_guanQiaPaiXu");
}
std::optional<bool> orvinGameConfigs::array_piFuJieSuoShunXu_enable(const J& d) {
  return enabled(d, "array_piFuJieSuoShunXu", "array_piFuJieSuoShunXu_enable");
}
std::optional<orvinGameConfigs::List> orvinGameConfigs::array_piFuJieSuoShunXu(const J& d) {
  return list(d, "array_piFuJieSuoShunXu", "array_piFuJieSuoShunXu");
}
std::optional<bool> orvinGameConfigs::bool_interstitial(const J& d) { return adSwitch(d, "bool_interstitial", "bool_interstitial"); }
std::optional<bool> orvinGameConfigs::bool_rewarded(const J& d) { return adSwitch(d, "bool_rewarded", "bool_rewarded"); }
std::optional<bool> orvinGameConfigs::bool_banner(const J& d) { return adSwitch(d, "bool_banner", "bool_banner"); }
std::optional<bool> orvinGameConfigs::array_interstitial_guanQia_enable(const J& d) {
  return enabled(d, "array_interstitial_guanQia", "array_interstitial_guanQia_enable");
}
std::optional<orvinGameConfigs::List> orvinGameConfigs::array_interstitial_guanQia(const J& d) {
  return list(d, "array_interstitial_guanQia", "array_interstitial_guanQia");
}
std::optional<bool> orvinGameConfigs::float_interstitial_second_enable(const J& d) {
  return enabled(d, "float_interstitial_second", "float_interstitial_second_enable");
}
std::optional<float> orvinGameConfigs::float_interstitial_second(const J& d) {
  // Follows the same path as list but converts to one float, so it does its own lookup.
  const auto* v = cv::at(d, {"data", "float_interstitial_second", "data"}, prefix("float_interstitial_second"));
  return v ? cv::toFloat(*v, prefix("float_interstitial_second")) : std::nullopt;
}

namespace {
// T has to be spelled out by the caller, since it appears in the result alone; Convert is deduced.
// The key doubles as the reader name in the log prefix, so each front_ method passes its own name
// as the key.
template <class T, class Convert>
std::optional<T> keyList(const J& d, const char* key, Convert convert) {
  const auto* v = cv::keyListValue(d, key, prefix(key));
  if (!v) return std::nullopt;
  return convert(*v, prefix(key));
}
// Has the parameters of the cv converters so that keyList can call it the same way. It takes any
// JSON type and returns a copy, which stays valid after the document is gone.
std::optional<J> asIs(const J& v, const std::string&) { return v; }
}  // namespace

std::optional<int32_t> orvinGameConfigs::front_vi_allow_num(const J& d) { return keyList<int32_t>(d, "front_vi_allow_num", cv::toInt); }
std::optional<std::string> orvinGameConfigs::front_newest_version(const J& d) {
  return keyList<std::string>(d, "front_newest_version", cv::toText);
}
std::optional<std::string> orvinGameConfigs::front_newest_version_size(const J& d) {
  return keyList<std::string>(d, "front_newest_version_size", cv::toText);
}
std::optional<J> orvinGameConfigs::front_newest_version_content(const J& d) {
  return keyList<J>(d, "front_newest_version_content", asIs);
}
std::optional<std::string> orvinGameConfigs::front_newest_apk_link(const J& d) {
  return keyList<std::string>(d, "front_newest_apk_link", cv::toText);
}
std::optional<J> orvinGameConfigs::front_activity_prize(const J& d) { return keyList<J>(d, "front_activity_prize", asIs); }
