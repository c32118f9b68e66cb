// The one reader of content values: checks the shape first, then reads.
#include "engine/content/json_read.h"

#include <cfloat>
#include <cmath>

namespace engine::json_read {

// Checks the JSON type before extracting, so a mismatch gives an empty optional. The readers build
// on each other: number feeds single and integer, and single feeds floats, which serves vectors
// and colour lists. index and flag go by the stored integer type, so 1.0 is refused there although
// integer takes it.
std::optional<double> number(const json& v) {
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<float> single(const json& v) {
  std::optional<double> d = number(v);
  // Tested before the cast, since converting a double beyond float range is undefined: 1e39 is
  // refused.
  if (!d || std::fabs(*d) > FLT_MAX) return std::nullopt;
  return static_cast<float>(*d);
}

std::optional<int> integer(const json& v) {
  std::optional<double> d = number(v);
  if (!d) return std::nullopt;
  double rounded = std::round(*d);
  // The range is tested after rounding, as the rounded value is what gets cast. Halves go away
  // from zero: 2.5 gives 3, -2.5 gives -3.
  if (rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
  return static_cast<int>(rounded);
}

std::optional<uint32_t> index(const json& v) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u <= UINT32_MAX) return static_cast<uint32_t>(u);
  } else if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i >= 0 && i <= int64_t(UINT32_MAX)) return static_cast<uint32_t>(i);
  }
  return std::nullopt;
}

std::optional<bool> flag(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i == 0 || i == 1) return i == 1;
  }
  return std::nullopt;
}

std::optional<std::string> text(const json& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

std::optional<Vec2> vec2(const json& v) {
  auto f = floats<2>(v, 2, {0, 0});
  if (!f) return std::nullopt;
  return Vec2{(*f)[0], (*f)[1]};
}

std::optional<Vec3> vec3(const json& v) {
  auto f = floats<3>(v, 2, {0, 0, 0});
  if (!f) return std::nullopt;
  return Vec3{(*f)[0], (*f)[1], (*f)[2]};
}

std::optional<Color> colour(const json& v) {
  if (v.is_string()) return Color::parse(v.get<std::string>());
  auto ch = floats<4>(v, 3, {1, 1, 1, 1});
  if (!ch) return std::nullopt;
  return Color{(*ch)[0], (*ch)[1], (*ch)[2], (*ch)[3]};
}

std::string shown(const json& v) {
  constexpr size_t kLimit = 80;
  std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kLimit) {
    // The limit counts bytes. If a three-byte character starts at byte 79, byte 80 is a
    // continuation, so the cut moves back to 79.
    size_t cut = kLimit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    text = text.substr(0, cut) + "…";
  }
  return text;
}

}  // namespace engine::json_read
