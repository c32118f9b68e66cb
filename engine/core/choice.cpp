// Named values of choice fields: a name to its value when loading, a value to its name when written.
#include "engine/core/fields.h"

namespace engine {

std::optional<int> Choice::parse(std::string_view name) const {
  for (size_t i = 0; i < count; ++i)
    if (name == names[i].name) return names[i].value;
  return std::nullopt;
}

const char* Choice::nameOf(int v) const {
  for (size_t i = 0; i < count; ++i)
    if (names[i].value == v) return names[i].name;
  return count > 0 ? names[0].name : "";
}

std::string Choice::expected() const {
  std::string out = "one of";
  for (size_t i = 0; i < count; ++i) out += std::string(i ? ", \"" : " \"") + names[i].name + "\"";
  return out;
}

}  // namespace engine
