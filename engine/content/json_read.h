// Reading the values of content files (templates, scenes, component fields): one reader for every
// shape, into fixed-size values. A value of the wrong shape gives nothing — never an exception,
// never a write past an array — and the caller turns that into an error naming where it was.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine::json_read {

using nlohmann::json;

// A finite number.
std::optional<double> number(const json& v);
// A finite number that stays finite as a float.
std::optional<float> single(const json& v);
// A whole number within 32 bits (a number with a fraction is rounded).
std::optional<int> integer(const json& v);
// An unsigned whole number within 32 bits, written without a fraction.
std::optional<uint32_t> index(const json& v);
// true or false (also 1 or 0).
std::optional<bool> flag(const json& v);
std::optional<std::string> text(const json& v);

// A list of minCount..N floats; the entries not given keep the defaults'.
template <size_t N>
std::optional<std::array<float, N>> floats(const json& v, size_t minCount, std::array<float, N> defaults) {
  if (!v.is_array() || v.size() < minCount || v.size() > N) return std::nullopt;
  for (size_t i = 0; i < v.size(); ++i) {
    std::optional<float> f = single(v[i]);
    if (!f) return std::nullopt;
    defaults[i] = *f;
  }
  return defaults;
}

// [x, y]
std::optional<Vec2> vec2(const json& v);
// [x, y] or [x, y, z] (z is 0 when not given)
std::optional<Vec3> vec3(const json& v);
// "#RRGGBB", "#RRGGBBAA", or [r, g, b(, a)] in 0..1
std::optional<Color> colour(const json& v);

// The value as a short text for an error message (long values are cut).
std::string shown(const json& v);

}  // namespace engine::json_read
