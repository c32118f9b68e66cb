// The in-order record of outside calls.
#include "engine/core/events.h"

#include "engine/core/log.h"

namespace engine::events {
namespace {
std::vector<nlohmann::json>& store() {
  static std::vector<nlohmann::json> list;
  return list;
}
constexpr size_t kMaxPending = 100000;
}  // namespace

void record(const std::string& kind, nlohmann::json data) {
  nlohmann::json entry = nlohmann::json::object();
  entry["kind"] = kind;
  if (data.is_object())
    for (auto& [k, v] : data.items()) entry[k] = v;
  else if (!data.is_null())
    entry["data"] = std::move(data);
  if (log::verbose()) log::info("event: " + entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  auto& list = store();
  if (list.size() >= kMaxPending) list.erase(list.begin(), list.begin() + kMaxPending / 2);
  list.push_back(std::move(entry));
}

std::vector<nlohmann::json> take() {
  std::vector<nlohmann::json> out;
  out.swap(store());
  return out;
}

const std::vector<nlohmann::json>& pending() { return store(); }

}  // namespace engine::events
