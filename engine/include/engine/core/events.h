// What the game asked of the outside world — analytics events, host calls, vibrations, ad SDK
// calls — recorded in order, each with its kind, for the runner's `events` command and for tests.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::events {

// kind: "analytics", "host", "vibrate", "ads", ...; data: the details.
void record(const std::string& kind, nlohmann::json data);
// Everything since the last call, as {"kind": ..., ...data}.
std::vector<nlohmann::json> take();
// Everything recorded and not yet taken, without taking it.
const std::vector<nlohmann::json>& pending();

}  // namespace engine::events
