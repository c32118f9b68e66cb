// What the game asked of the outside world — analytics events, host calls, vibrations, ad SDK
// calls — recorded in order, each with its kind, for the runner's `events` command and for tests.
// Real play never reads the record, so nothing is kept unless recording was switched on, and then
// only the latest kMaxPending entries: a long session cannot grow it without bound.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::events {

// Entries kept while recording; older ones are dropped (and counted) first.
inline constexpr size_t kMaxPending = 4096;

// Off at start-up: the scripted runner and the tests switch it on.
void setRecording(bool on);
bool recording();

// kind: "analytics", "host", "vibrate", "ads", ...; data: the details. Logged when verbose.
void record(const std::string& kind, nlohmann::json data);
// Everything since the last call, as {"kind": ..., ...data}.
std::vector<nlohmann::json> take();
// Entries dropped since the last take because the record was full.
size_t dropped();

}  // namespace engine::events
