// Reading single values out of remote documents, shared by both backends' readers: a path of
// members, a key-list record, and the conversions a remote value may need (a boolean may come as
// the text "true"/"false" in any letter case, a number as its text). Each reader that fails writes
// one line with its own prefix and gives nothing; none throws.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace config_values {

// The value at document.<step>.<step>..., or nothing with the line "<prefix> the document has no a.b".
const nlohmann::json* at(const nlohmann::json& document, std::initializer_list<const char*> steps, const std::string& prefix);
// The config_val of the first record of document.data whose config_key is key (the key-list lookup).
const nlohmann::json* keyListValue(const nlohmann::json& document, const std::string& key, const std::string& prefix);

std::optional<bool> toBool(const nlohmann::json& value, const std::string& prefix);
std::optional<float> toFloat(const nlohmann::json& value, const std::string& prefix);
std::optional<int32_t> toInt(const nlohmann::json& value, const std::string& prefix);
// A text; numbers and booleans give their JSON text.
std::optional<std::string> toText(const nlohmann::json& value, const std::string& prefix);
// A text split at every "," (empty entries kept).
std::optional<std::vector<std::string>> toList(const nlohmann::json& value, const std::string& prefix);

}  // namespace config_values
