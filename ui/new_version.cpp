// The new-version offer.
#include "ui/new_version.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "foundation/common.h"
#include "foundation/scene_names.h"
#include "services/tessarGameConfigs.h"

namespace new_version {
namespace {

bool g_offered = false;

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
  // Each reader logs what it found missing or malformed; reading stops at the first of those.
  why = "the configuration lacks a new-version entry or has one of the wrong form";
  auto version = tessarGameConfigs::front_newest_version(*document);
  if (!version) return std::nullopt;
  auto size = tessarGameConfigs::front_newest_version_size(*document);
  if (!size) return std::nullopt;
  auto changes = tessarGameConfigs::front_newest_version_content(*document);
  if (!changes) return std::nullopt;
  if (!changes->is_array()) {
    why = "\"front_newest_version_content\" is not a list";
    return std::nullopt;
  }
  auto link = tessarGameConfigs::front_newest_apk_link(*document);
  if (!link) return std::nullopt;
  Offer offer{*version, *size, {}, *link};
  for (const auto& line : *changes)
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
  if (g_offered) return;
  g_offered = true;
  std::string why;
  const auto offer = read(Common::configs, why);
  if (!offer) {
    // Without any configuration there is nothing to say; a configuration that lacks the entries
    // is worth a warning.
    const std::string line = "new_version.offerFromHome: no new-version popup: " + why;
    Common::configs ? engine::log::warning(line) : engine::log::info(line);
    return;
  }
  if (!isNewer(offer->version, Common::ver, why)) {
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

void resetForNewRun() { g_offered = false; }

}  // namespace new_version
