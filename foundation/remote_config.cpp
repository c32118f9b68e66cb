// The remote-configuration callback, with the few readers it needs over the document's "data".
#include "foundation/remote_config.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "foundation/common.h"

namespace {

constexpr const char* kOp = "loading.configs: ";

// The value at data.<item>.<member> (data.<member> for an empty item), or nothing with a log line.
const nlohmann::json* member(const nlohmann::json& document, const std::string& item, const char* name) {
  const nlohmann::json* at = &document;
  // An empty item is skipped as a step, so the same walk reaches data.enable for the master switch
  // and data.<item>.enable for an entry.
  for (const std::string& step : {std::string("data"), item, std::string(name)}) {
    if (step.empty()) continue;
    // This test must come before the lookup below: operator[] on a const json object has undefined
    // behaviour for an absent key.
    if (!at->is_object() || !at->contains(step)) {
      engine::log::warning(std::string(kOp) + "the document has no " + (item.empty() ? "" : item + ".") + name);
      return nullptr;
    }
    // Points into the caller's document without copying, so the result is valid only while that
    // document lives unchanged.
    at = &(*at)[step];
  }
  return at;
}

// Three outcomes: true, false, or nothing when the flag is missing or not a JSON boolean. 1 and
// "true" count as wrong types.
std::optional<bool> readBool(const nlohmann::json& document, const std::string& item) {
  const nlohmann::json* v = member(document, item, "enable");
  if (!v) return std::nullopt;
  if (!v->is_boolean()) {
    engine::log::warning(std::string(kOp) + (item.empty() ? "" : item + ".") + "enable is not a boolean");
    return std::nullopt;
  }
  return v->get<bool>();
}

// The remote text split at every "," (empty entries kept, as the table's own format has none).
std::optional<std::vector<std::string>> readList(const nlohmann::json& document, const std::string& item) {
  const nlohmann::json* v = member(document, item, "data");
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    engine::log::warning(std::string(kOp) + item + ".data is not a text");
    return std::nullopt;
  }
  const std::string& text = v->get_ref<const std::string&>();
  std::vector<std::string> out;
  size_t start = 0;
  // "a,,b" gives "a", "" and "b". The piece after the last comma is added below, so an empty text
  // yields one empty entry.
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    out.push_back(text.substr(start, comma - start));
  out.push_back(text.substr(start));
  return out;
}

std::optional<float> readFloat(const nlohmann::json& document, const std::string& item) {
  const nlohmann::json* v = member(document, item, "data");
  if (!v) return std::nullopt;
  // Integers pass too, so 30 is read as 30.0, while the text "30" is refused.
  if (!v->is_number()) {
    engine::log::warning(std::string(kOp) + item + ".data is not a number");
    return std::nullopt;
  }
  return v->get<float>();
}

// Replaces target with the item's list when the item is enabled; false when a reader failed.
bool overrideList(const nlohmann::json& document, const std::string& item, std::vector<std::string>& target) {
  auto enabled = readBool(document, item);
  if (!enabled) return false;
  // Disabled is not a failure: target keeps its list and apply goes on to the next entry.
  if (!*enabled) return true;
  auto list = readList(document, item);
  if (!list) return false;
  // Assigned only once the whole list has been read, so a failed read leaves the old list intact.
  target = std::move(*list);
  return true;
}

// Here the item's enable flag is itself the value, so false is copied as well and no data member
// is read.
bool assignSwitch(const nlohmann::json& document, const std::string& item, bool& target) {
  auto value = readBool(document, item);
  if (!value) return false;
  target = *value;
  return true;
}

}  // namespace

void RemoteConfig::apply(const nlohmann::json& document) {
  // Stored before any check, so the document is kept even when the master switch is off or
  // missing.
  Common::configs = document;
  auto masterSwitch = readBool(document, "");
  if (!masterSwitch || !*masterSwitch) return;
  // The order of these calls decides what a bad entry blocks: if array_piFuJieSuoShunXu fails,
  // guanQiaPaiXu may already be replaced, but the switches after it keep their values.
  if (!overrideList(document, "array_guanQiaPaiXu", Common::guanQiaPaiXu)) return;
  if (!overrideList(document, "array_piFuJieSuoShunXu", Common::piFuJieSuoShunXu)) return;
  if (!assignSwitch(document, "bool_interstitial", Common::interstitial)) return;
  if (!assignSwitch(document, "bool_rewarded", Common::rewarded)) return;
  if (!assignSwitch(document, "bool_banner", Common::banner)) return;
  if (!overrideList(document, "array_interstitial_guanQia", Common::interstitial_guanQia)) return;
  auto cooldownEnabled = readBool(document, "float_interstitial_second");
  if (!cooldownEnabled || !*cooldownEnabled) return;
  if (auto cooldown = readFloat(document, "float_interstitial_second")) Common::interstitial_second = *cooldown;
}
