// The in-order record of outside calls: off unless asked for, and bounded when on.
#include "engine/core/events.h"

#include "engine/core/context.h"
#include "engine/core/context_records.h"
#include "engine/core/log.h"

namespace engine::events {
namespace {
using Record = EventRecord;
// The session's record.
Record& state() { return Context::current().eventRecord(); }
}  // namespace

// Switching off discards the gathered entries and the dropped count; switching on keeps both, so
// calling it twice with true loses nothing.
void setRecording(bool on) {
  Record& r = state();
  r.on = on;
  if (!on) {
    r.entries.clear();
    r.dropped = 0;
  }
}

bool recording() { return state().on; }

void record(const std::string& kind, nlohmann::json data) {
  Record& r = state();
  // Verbose logging needs the entry even when recording is off, so the list is guarded separately
  // further down.
  if (!r.on && !log::verbose()) return;
  nlohmann::json entry = nlohmann::json::object();
  entry["kind"] = kind;
  // An object's keys sit beside "kind", so a "kind" key in the data replaces the argument. Null
  // data adds nothing.
  if (data.is_object())
    for (auto& [k, v] : data.items()) entry[k] = v;
  else if (!data.is_null())
    entry["data"] = std::move(data);
  if (log::verbose()) log::info("event: " + entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!r.on) return;
  // The oldest entry makes room, so the list stays within kMaxPending.
  if (r.entries.size() >= kMaxPending) {
    r.entries.pop_front();
    ++r.dropped;
  }
  r.entries.push_back(std::move(entry));
}

std::vector<nlohmann::json> take() {
  Record& r = state();
  std::vector<nlohmann::json> out(std::make_move_iterator(r.entries.begin()), std::make_move_iterator(r.entries.end()));
  r.entries.clear();
  r.dropped = 0;
  return out;
}

size_t dropped() { return state().dropped; }

}  // namespace engine::events
