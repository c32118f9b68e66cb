// Paths, key-list lookups and value conversions for remote documents.
#include "services/config_values.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"
#include "foundation/global.h"

namespace config_values {
namespace {

std::string shown(const nlohmann::json& value) {
  // The replace handler puts a substitute character in place of invalid UTF-8, where dump would
  // otherwise throw. The indent of -1 keeps the text on one line for the log.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The cut counts bytes, not characters. toText also uses this function, but only for numbers and
  // booleans, whose text is far shorter than 80.
  return text.size() > 80 ? text.substr(0, 80) + "..." : text;
}

bool fail(const std::string& prefix, const std::string& why) {
  engine::log::warning(prefix + " " + why);
  return false;
}

std::string lowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

const nlohmann::json* at(const nlohmann::json& document, std::initializer_list<const char*> steps, const std::string& prefix) {
  const nlohmann::json* here = &document;
  std::string path;
  for (const char* step : steps) {
    // The path grows before the test, so the log line ends with the step that failed: for the
    // steps a and b with b absent it says "a.b".
    path += path.empty() ? step : std::string(".") + step;
    // The const operator[] below must not be given an absent key or a value that is not an object,
    // so both are ruled out first.
    if (!here->is_object() || !here->contains(step)) {
      fail(prefix, "the document has no " + path);
      return nullptr;
    }
    here = &(*here)[step];
  }
  return here;
}

// The result points into document, so it is valid only while the document lives and is not
// changed.
const nlohmann::json* keyListValue(const nlohmann::json& document, const std::string& key, const std::string& prefix) {
  const nlohmann::json* data = at(document, {"data"}, prefix);
  if (!data) return nullptr;
  const int index = Global::getArrayIndex(*data, "config_key", key);
  if (index < 0) {
    fail(prefix, "index error: no record has the config_key \"" + key + "\"");
    return nullptr;
  }
  const nlohmann::json& record = (*data)[static_cast<size_t>(index)];
  if (!record.contains("config_val")) {
    fail(prefix, "the record of \"" + key + "\" has no config_val");
    return nullptr;
  }
  return &record["config_val"];
}

std::optional<bool> toBool(const nlohmann::json& value, const std::string& prefix) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) {
    // Only the two words count, in any letter case: "TRUE" is true, while "1", "yes" and the
    // number 1 are refused.
    const std::string text = lowerAscii(value.get<std::string>());
    if (text == "true") return true;
    if (text == "false") return false;
  }
  fail(prefix, "not a boolean: " + shown(value));
  return std::nullopt;
}

std::optional<float> toFloat(const nlohmann::json& value, const std::string& prefix) {
  if (value.is_number()) {
    const double v = value.get<double>();
    // The range is checked while the value is still a double, because converting one outside the
    // float range is undefined. 1e39 is refused here.
    if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) return static_cast<float>(v);
  } else if (value.is_string()) {
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an old value would refuse good
    // text.
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    // The end must be reached, which refuses "12abc". strtof skips leading blanks by itself, so
    // the search for blanks is what refuses " 12".
    if (!text.empty() && end == text.c_str() + text.size() && errno == 0 && std::isfinite(v) && text.find_first_of(" \t\n") == std::string::npos)
      return v;
  }
  fail(prefix, "not a number: " + shown(value));
  return std::nullopt;
}

std::optional<int32_t> toInt(const nlohmann::json& value, const std::string& prefix) {
  if (value.is_number_integer()) {
    // The unsigned case is compared as unsigned: read as int64_t, 18446744073709551615 would turn
    // into -1 and pass the range test. A JSON number written as 3.0 is not an integer and is
    // refused.
    if (value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                   : (value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                      value.get<int64_t>() <= std::numeric_limits<int32_t>::max()))
      return static_cast<int32_t>(value.get<int64_t>());
  } else if (value.is_string()) {
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    errno = 0;
    // Base 10 is fixed, so "010" gives 10, and "0x10" stops at the x and is refused.
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (!text.empty() && end == text.c_str() + text.size() && errno == 0 && text.find_first_of(" \t\n") == std::string::npos &&
        v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(v);
  }
  fail(prefix, "not a 32-bit integer: " + shown(value));
  return std::nullopt;
}

std::optional<std::string> toText(const nlohmann::json& value, const std::string& prefix) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return shown(value);
  fail(prefix, "not a text: " + shown(value));
  return std::nullopt;
}

std::optional<std::vector<std::string>> toList(const nlohmann::json& value, const std::string& prefix) {
  if (!value.is_string()) {
    fail(prefix, "not a text: " + shown(value));
    return std::nullopt;
  }
  const std::string& text = value.get_ref<const std::string&>();
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    out.push_back(text.substr(start, comma - start));
  // The piece after the last comma is added even when empty: "a,,b" gives three entries, "a,"
  // gives two, and an empty text gives one empty entry.
  out.push_back(text.substr(start));
  return out;
}

}  // namespace config_values
