// The new-version offer.
#include "ui/new_version.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "foundation/common.h"
#include "engine/core/context.h"
#include "foundation/scene_names.h"
#include "services/config_values.h"
#include "services/tessarGameConfigs.h"

namespace new_version {
namespace {

// Offered once a session.
struct Offered {
  bool done = false;
};
bool& offered() { return engine::Context::current().state<Offered>().done; }

// Version parts with their leading zeros removed, compared as numbers of any length.
std::optional<std::vector<std::string>> parts(const std::string& version) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t dot = version.find('.', start);
    std::string part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    part.erase(0, std::min(part.find_first_not_of('0'), part.size()));
    out.push_back(part);
    if (dot == std::string::npos) return out;
    start = dot + 1;
  }
}

// The four values as read, before the change list is checked.
struct Found {
  std::string version, size;
  nlohmann::json changes;
  std::string apkLink;
};

// A key-list document, the reward backend's form: through its readers.
std::optional<Found> fromKeyList(const nlohmann::json& document) {
  using R = tessarGameConfigs;
  auto version = R::front_newest_version(document);
  if (!version) return std::nullopt;
  auto size = R::front_newest_version_size(document);
  if (!size) return std::nullopt;
  auto changes = R::front_newest_version_content(document);
  if (!changes) return std::nullopt;
  auto link = R::front_newest_apk_link(document);
  if (!link) return std::nullopt;
  return Found{*version, *size, std::move(*changes), *link};
}

// The start-up document, whose data is an object of named items: the four values are members of
// data under the same names as the key-list entries, with the same values (so one server record
// serves both forms).
std::optional<Found> fromStartUpDocument(const nlohmann::json& document) {
  namespace cv = config_values;
  auto text = [&](const char* key) -> std::optional<std::string> {
    const std::string prefix = std::string("new_version.") + key + ":";
    const nlohmann::json* value = cv::at(document, {"data", key}, prefix);
    return value ? cv::toText(*value, prefix) : std::nullopt;
  };
  auto version = text("front_newest_version");
  if (!version) return std::nullopt;
  auto size = text("front_newest_version_size");
  if (!size) return std::nullopt;
  const nlohmann::json* changes =
      cv::at(document, {"data", "front_newest_version_content"}, "new_version.front_newest_version_content:");
  if (!changes) return std::nullopt;
  auto link = text("front_newest_apk_link");
  if (!link) return std::nullopt;
  return Found{*version, *size, *changes, *link};
}

int compareNumbers(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

std::optional<Offer> read(const std::optional<nlohmann::json>& document, std::string& why) {
  if (!document) {
    why = "no configuration was received";
    return std::nullopt;
  }
  const nlohmann::json* data = document->is_object() && document->contains("data") ? &(*document)["data"] : nullptr;
  if (!data || !(data->is_array() || data->is_object())) {
    why = "the configuration's data is neither a list of entries nor an object";
    return std::nullopt;
  }
  // Each reader logs what it found missing or malformed; reading stops at the first of those.
  why = "the configuration lacks a new-version entry or has one of the wrong form";
  const auto found = data->is_array() ? fromKeyList(*document) : fromStartUpDocument(*document);
  if (!found) return std::nullopt;
  const Found& f = *found;
  if (!f.changes.is_array()) {
    why = "\"front_newest_version_content\" is not a list";
    return std::nullopt;
  }
  Offer offer{f.version, f.size, {}, f.apkLink};
  for (const auto& line : f.changes)
    offer.changes.push_back(line.is_string() ? line.get<std::string>()
                                             : line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  why.clear();
  return offer;
}

bool isNewer(const std::string& offered, const std::string& current, std::string& why) {
  const auto a = parts(offered), b = parts(current);
  if (!a || !b) {
    why = "\"" + (a ? current : offered) + "\" is not a version number";
    return false;
  }
  for (size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
    const std::string x = i < a->size() ? (*a)[i] : "", y = i < b->size() ? (*b)[i] : "";
    if (int order = compareNumbers(x, y)) return order > 0;
  }
  return false;
}

void offerFromHome(engine::Engine& engine) {
  if (offered()) return;
  offered() = true;
  std::string why;
  const auto offer = read(Common::get().configs, why);
  if (!offer) {
    // Without any configuration there is nothing to say; a configuration that lacks the entries
    // is worth a warning.
    const std::string line = "new_version.offerFromHome: no new-version popup: " + why;
    Common::get().configs ? engine::log::warning(line) : engine::log::info(line);
    return;
  }
  if (!isNewer(offer->version, Common::get().ver, why)) {
    if (!why.empty()) engine::log::warning("new_version.offerFromHome: no new-version popup: " + why);
    return;
  }
  engine::Node* popup = engine.find(scene_names::kVersionPopup);
  if (!popup) {
    engine::log::warning("new_version.offerFromHome: no popup at " + std::string(scene_names::kVersionPopup));
    return;
  }
  popup->setActive(true);
}

void resetForNewRun() { offered() = false; }

}  // namespace new_version
