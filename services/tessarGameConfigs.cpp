// The key-list readers, one line each, on the shared lookup and conversions.
#include "services/tessarGameConfigs.h"

#include "services/config_values.h"

namespace {

namespace cv = config_values;

// Reads typed values out of a key-list document, with the method definitions generated by macros.
// Each generated method calls read with its own name as the key; read looks the key up and passes
// the value to the converter for its type. A key that is not found gives an empty optional without
// calling the converter.
template <class T, class Convert>
std::optional<T> read(const nlohmann::json& document, const char* key, Convert convert) {
  const std::string prefix = std::string("tessarGameConfigs.") + key + ":";
  const nlohmann::json* value = cv::keyListValue(document, key, prefix);
  if (!value) return std::nullopt;
  return convert(*value, prefix);
}

std::optional<nlohmann::json> asIs(const nlohmann::json& value, const std::string&) { return value; }

}  // namespace

// #name makes the method name the lookup key as well, so renaming a reader changes which entry it
// reads.
#define TESSAR_DEFINE(name, T, convert) \
  std::optional<T> tessarGameConfigs::name(const Json& d) { return read<T>(d, #name, convert); }
#define TESSAR_DEFINE_BOOL(name) TESSAR_DEFINE(name, bool, cv::toBool)
#define TESSAR_DEFINE_INT(name) TESSAR_DEFINE(name, int32_t, cv::toInt)
#define TESSAR_DEFINE_TEXT(name) TESSAR_DEFINE(name, std::string, cv::toText)
#define TESSAR_DEFINE_JSON(name) TESSAR_DEFINE(name, nlohmann::json, asIs)
// Each list macro receives the definition macro for its type, so moving a name to another list
// changes its return type and converter together.
TESSAR_BOOL_READERS(TESSAR_DEFINE_BOOL)
TESSAR_INT_READERS(TESSAR_DEFINE_INT)
TESSAR_TEXT_READERS(TESSAR_DEFINE_TEXT)
TESSAR_JSON_READERS(TESSAR_DEFINE_JSON)
