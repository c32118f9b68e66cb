// One declared field of a live component by name, as JSON: what the scripted runner's `get` and
// `set` use to look at and change a running game.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Component;

// The field's value; nothing when the component declares no field of that name.
std::optional<nlohmann::json> getField(Component& component, const std::string& name);
// Parses `text` as JSON, or takes it as a plain text, and loads it into the field; false with the
// reason in `error` when there is no such field or the value does not fit it.
bool setField(Component& component, const std::string& name, const std::string& text, std::string& error);

}  // namespace engine
