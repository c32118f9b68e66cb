// Small value types shared by every engine unit: vectors, colours and the 2D affine transform.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <optional>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// Angles in the functions below are given in degrees; this factor converts them just before
// std::cos and std::sin, so 90 becomes about 1.5708.
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component, without tolerance, so values that differ by a rounding error
  // are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float lengthSquared() const { return x * x + y * y; }
  // A length of 1e-9 or less gives the zero vector instead of a division by almost nothing, so (3,
  // 4) becomes (0.6, 0.8) but (0, 0) stays (0, 0).
  Vec2 normalized() const { float l = length(); return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// The sign tells the turn from a to b: (1, 0) with (0, 1) gives 1, swapped gives -1, and parallel
// vectors give 0.
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
// t is not clamped: 1.5 goes half the distance past b.
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec2 rotate(Vec2 v, float degrees) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Converts implicitly with z 0, so a Vec2 passed as a Vec3 loses any depth;
  // Node::setLocalPosition has a Vec2 overload to keep its z.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Colour with float channels in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  // "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
  static std::optional<Color> parse(const std::string& text);
  std::string hex() const;  // "#RRGGBBAA"
  uint8_t r8() const { return to8(r); }
  uint8_t g8() const { return to8(g); }
  uint8_t b8() const { return to8(b); }
  uint8_t a8() const { return to8(a); }
  // Clamping comes before the cast, since 1.2 would otherwise reach 306 and wrap to 50. Halves
  // round up: 0.5 gives 127.5, then 128.
  static uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f)); }
};
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// 2D affine transform: p' = M * p + t, with M = [a c; b d].
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Scales first, then rotates, then translates: (1, 0) with scale (2, 1), 90 degrees and
  // translation (5, 0) lands on about (5, 2).
  static Affine trs(Vec2 translation, float rotationDeg, Vec2 scale) {
    // Most nodes are not turned: spare them the trigonometry (it was a hot spot of crowded steps).
    if (rotationDeg == 0) return {scale.x, 0, 0, scale.y, translation.x, translation.y};
    float cs = std::cos(rotationDeg * kDegToRad), sn = std::sin(rotationDeg * kDegToRad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, for directions and offsets rather than points.
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // A matrix with almost no area, such as one with a zero scale on either axis, has no inverse and
  // yields the identity.
  Affine inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new translation is the old one taken through the inverted matrix and negated, so that
    // (tx, ty) maps back to the origin.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Reads the direction of the transformed x axis, so a mirrored x counts as a half turn: scale
  // (-1, 1) without rotation gives 180 here and (1, -1) from scale().
  float rotationDeg() const { return std::atan2(b, a) * kRadToDeg; }
  Vec2 scale() const {
    float sx = std::sqrt(a * a + b * b);
    float det = a * d - b * c;
    // The determinant of a rotated scale is x times y, so dividing by x leaves y with its sign.
    // When x is zero, y can't be recovered and is returned as 0.
    return {sx, sx > 1e-12f ? det / sx : 0.f};
  }
};

}  // namespace engine
