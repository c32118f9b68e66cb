// The lazy set and the family, laid out around the dogs. Shapes are polylines first, then
// resampled at the pace a finger would offer them; everything stays where a finger can draw
// (on the screen, off the interface's top and bottom bands).
#include "app/stroke_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace app {

namespace {

using engine::Vec2;
using Polyline = std::vector<Vec2>;

// Where a finger can draw, world units: the screen less a margin, below the top band of the
// interface (200 canvas units) and above its bottom band (260).
constexpr float kLeft = -5.3f, kRight = 5.3f, kTop = 7.5f, kBottom = -6.9f;
// Feet stand this far above the surface the dog stands on: a point in the ground is refused.
constexpr float kFootLift = 0.04f;
// Curves are traced this finely before they are resampled at the finger's pace.
constexpr float kTraceStep = 0.02f;
// A stroke takes no point closer than 0.1 to its last; a little over that, for float rounding.
constexpr float kShortestStep = 0.105f;

Vec2 onScreen(Vec2 p) { return {std::clamp(p.x, kLeft, kRight), std::clamp(p.y, kBottom, kTop)}; }

// An elliptic arc about c from a0 to a1 degrees (counter-clockwise when a1 > a0).
Polyline arc(Vec2 c, float rx, float ry, float a0, float a1) {
  const float length = std::abs(a1 - a0) * engine::kDegToRad * std::max(rx, ry);
  const int steps = std::max(8, static_cast<int>(length / kTraceStep));
  Polyline out;
  for (int i = 0; i <= steps; ++i) {
    const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * engine::kDegToRad;
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return out;
}

float footOf(const DogSpot& d) { return d.at.y - d.radius + kFootLift; }
float topOf(const DogSpot& d) { return d.at.y + d.radius; }

// The side the danger comes from, for a dog: +1 right, -1 left (right when it comes from above).
float threatSide(const LevelLayout& layout, int dog) {
  float sum = 0;
  int count = 0;
  for (const HiveSpot& h : layout.hives)
    if (h.target == dog || h.target < 0) {
      sum += h.at.x - layout.dogs[static_cast<size_t>(dog)].at.x;
      ++count;
    }
  if (count == 0)
    for (const HiveSpot& h : layout.hives) {
      sum += h.at.x - layout.dogs[static_cast<size_t>(dog)].at.x;
      ++count;
    }
  return count > 0 && sum < 0 ? -1.f : 1.f;
}

// One dog's shape: the dog and the side its danger comes from.
using DogShape = std::function<Polyline(const DogSpot&, float side)>;

struct ShapeKind {
  const char* name;
  DogShape make;
};

Polyline dome(const DogSpot& d, float r, float shift) { return arc({d.at.x + shift, footOf(d)}, r, r, 180, 0); }

Polyline segment(Vec2 a, Vec2 b) { return {a, b}; }

// The shapes a trying player draws around one dog, small to large, placed and mirrored.
const std::vector<ShapeKind>& dogShapes() {
  static const std::vector<ShapeKind> shapes{
      {"dome small", [](const DogSpot& d, float) { return dome(d, 2 * d.radius + 0.2f, 0); }},
      {"dome", [](const DogSpot& d, float) { return dome(d, 2 * d.radius + 0.5f, 0); }},
      {"dome large", [](const DogSpot& d, float) { return dome(d, 2 * d.radius + 1.0f, 0); }},
      {"dome towards", [](const DogSpot& d, float s) { return dome(d, 2 * d.radius + 0.5f, 0.3f * s); }},
      {"dome away", [](const DogSpot& d, float s) { return dome(d, 2 * d.radius + 0.5f, -0.3f * s); }},
      {"cap", [](const DogSpot& d, float) { return arc(d.at, d.radius + 0.45f, d.radius + 0.45f, 160, 20); }},
      {"cap high", [](const DogSpot& d, float) { return arc(d.at, d.radius + 0.9f, d.radius + 0.9f, 160, 20); }},
      {"hood", [](const DogSpot& d, float) { return arc(d.at, d.radius + 0.35f, d.radius + 0.35f, 205, -25); }},
      {"wall near", [](const DogSpot& d, float s) {
         const float x = d.at.x + s * (d.radius + 0.3f);
         return segment({x, footOf(d)}, {x, footOf(d) + 2.4f * d.radius});
       }},
      {"wall near tall", [](const DogSpot& d, float s) {
         const float x = d.at.x + s * (d.radius + 0.3f);
         return segment({x, footOf(d)}, {x, footOf(d) + 3.6f * d.radius});
       }},
      {"wall far", [](const DogSpot& d, float s) {
         const float x = d.at.x + s * (d.radius + 0.7f);
         return segment({x, footOf(d)}, {x, footOf(d) + 2.4f * d.radius});
       }},
      {"wall far tall", [](const DogSpot& d, float s) {
         const float x = d.at.x + s * (d.radius + 0.7f);
         return segment({x, footOf(d)}, {x, footOf(d) + 3.6f * d.radius});
       }},
      {"roof low", [](const DogSpot& d, float) {
         const float y = topOf(d) + 0.3f, w = 1.5f * d.radius;
         return segment({d.at.x - w, y}, {d.at.x + w, y});
       }},
      {"roof low wide", [](const DogSpot& d, float) {
         const float y = topOf(d) + 0.3f, w = 2.5f * d.radius;
         return segment({d.at.x - w, y}, {d.at.x + w, y});
       }},
      {"roof high", [](const DogSpot& d, float) {
         const float y = topOf(d) + 0.9f, w = 1.5f * d.radius;
         return segment({d.at.x - w, y}, {d.at.x + w, y});
       }},
      {"roof high wide", [](const DogSpot& d, float) {
         const float y = topOf(d) + 0.9f, w = 2.5f * d.radius;
         return segment({d.at.x - w, y}, {d.at.x + w, y});
       }},
      {"lean-to", [](const DogSpot& d, float s) {
         return segment({d.at.x + s * (d.radius + 1.3f), footOf(d)}, {d.at.x - s * 0.5f * d.radius, topOf(d) + 0.8f});
       }},
      {"lean-to long", [](const DogSpot& d, float s) {
         return segment({d.at.x + s * (d.radius + 1.8f), footOf(d)}, {d.at.x - s * 0.8f * d.radius, topOf(d) + 1.1f});
       }},
      {"lean-to back", [](const DogSpot& d, float s) {
         return segment({d.at.x - s * (d.radius + 1.3f), footOf(d)}, {d.at.x + s * 0.5f * d.radius, topOf(d) + 0.8f});
       }},
      {"tent small", [](const DogSpot& d, float) {
         const float w = d.radius + 0.8f;
         return Polyline{{d.at.x - w, footOf(d)}, {d.at.x, topOf(d) + 0.75f}, {d.at.x + w, footOf(d)}};
       }},
      {"tent", [](const DogSpot& d, float) {
         const float w = d.radius + 1.2f;
         return Polyline{{d.at.x - w, footOf(d)}, {d.at.x, topOf(d) + 1.0f}, {d.at.x + w, footOf(d)}};
       }},
      {"tent large", [](const DogSpot& d, float) {
         const float w = d.radius + 1.7f;
         return Polyline{{d.at.x - w, footOf(d)}, {d.at.x, topOf(d) + 1.3f}, {d.at.x + w, footOf(d)}};
       }},
      {"tent leaning", [](const DogSpot& d, float s) {
         const float w = d.radius + 1.2f;
         return Polyline{{d.at.x - w, footOf(d)}, {d.at.x + s * 0.4f, topOf(d) + 1.0f}, {d.at.x + w, footOf(d)}};
       }},
      {"hook", [](const DogSpot& d, float s) {
         const float r = 2 * d.radius + 0.3f;
         return s > 0 ? arc({d.at.x, footOf(d)}, r, r, 0, 135) : arc({d.at.x, footOf(d)}, r, r, 180, 45);
       }},
      {"hook wide", [](const DogSpot& d, float s) {
         const float r = 2 * d.radius + 0.8f;
         return s > 0 ? arc({d.at.x, footOf(d)}, r, r, 0, 135) : arc({d.at.x, footOf(d)}, r, r, 180, 45);
       }},
  };
  return shapes;
}

bool nearAnyDog(Vec2 a, Vec2 b, const LevelLayout& layout) {
  for (const DogSpot& d : layout.dogs) {
    const Vec2 ab = b - a;
    const float len2 = ab.lengthSquared();
    const float t = len2 > 0 ? std::clamp(engine::dot(d.at - a, ab) / len2, 0.f, 1.f) : 0.f;
    if (engine::distance(a + ab * t, d.at) < d.radius + 0.15f) return true;
  }
  return false;
}

bool clearWay(Vec2 from, const Polyline& way, const LevelLayout& layout) {
  for (const Vec2& to : way) {
    if (nearAnyDog(from, to, layout)) return false;
    from = to;
  }
  return true;
}

// The points the finger passes between the end of one dog's shape and the start of the next:
// straight, or up over the dogs and across, or down beside the dog in the way.
Polyline wayBetween(Vec2 from, Vec2 to, const LevelLayout& layout) {
  float over = std::max(from.y, to.y);
  float clearance = 0;
  for (const DogSpot& d : layout.dogs) {
    over = std::max(over, topOf(d) + 0.35f);
    clearance = std::max(clearance, d.radius + 0.35f);
  }
  std::vector<Polyline> ways{{}, {{from.x, over}, {to.x, over}}};
  for (float k : {1.f, -1.f, 2.f, -2.f})
    ways.push_back({{from.x, over}, {to.x + k * clearance, over}, {to.x + k * clearance, to.y}});
  for (const Polyline& way : ways) {
    Polyline full = way;
    full.push_back(to);
    if (clearWay(from, full, layout)) return way;
  }
  return ways[1];
}

// One shape over every dog, left to right, the finger kept down between them; where the straight
// way to the next dog would cross a dog, over the top instead.
Polyline chained(const LevelLayout& layout, const DogShape& make) {
  std::vector<int> order(layout.dogs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return layout.dogs[static_cast<size_t>(a)].at.x < layout.dogs[static_cast<size_t>(b)].at.x;
  });
  Polyline out;
  for (int i : order) {
    Polyline part = make(layout.dogs[static_cast<size_t>(i)], threatSide(layout, i));
    if (part.empty()) continue;
    if (!out.empty()) {
      const Polyline way = wayBetween(out.back(), part.front(), layout);
      out.insert(out.end(), way.begin(), way.end());
    }
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

bool clearOfDogs(const Polyline& points, const LevelLayout& layout, float gap) {
  for (const Vec2& p : points)
    for (const DogSpot& d : layout.dogs)
      if (engine::distance(p, d.at) < d.radius + gap) return false;
  return true;
}

struct Span {
  float left, right, foot, top;
};

Span spanOf(const LevelLayout& layout) {
  Span s{1e9f, -1e9f, 1e9f, -1e9f};
  for (const DogSpot& d : layout.dogs) {
    s.left = std::min(s.left, d.at.x);
    s.right = std::max(s.right, d.at.x);
    s.foot = std::min(s.foot, footOf(d));
    s.top = std::max(s.top, topOf(d));
  }
  return s;
}

float sideOfAll(const LevelLayout& layout, const Span& span) {
  float sum = 0;
  for (const HiveSpot& h : layout.hives) sum += h.at.x - (span.left + span.right) / 2;
  return sum < 0 ? -1.f : 1.f;
}

float radiusOfAll(const LevelLayout& layout) {
  float r = 0;
  for (const DogSpot& d : layout.dogs) r = std::max(r, d.radius);
  return r;
}

// Strokes over every dog at once.
std::vector<NamedStroke> groupShapes(const LevelLayout& layout) {
  const Span s = spanOf(layout);
  const float r = radiusOfAll(layout), mid = (s.left + s.right) / 2, half = (s.right - s.left) / 2;
  const float side = sideOfAll(layout, s);
  const float wallX = (side > 0 ? s.right : s.left) + side * (r + 1.0f);
  // The tent's apex rises until its legs clear every dog.
  auto tent = [&](float apex) {
    return Polyline{{s.left - r - 0.9f, s.foot}, {mid, apex}, {s.right + r + 0.9f, s.foot}};
  };
  float apex = s.top + 0.8f;
  while (apex < kTop && !clearOfDogs(resample(tent(apex), kTraceStep), layout, 0.25f)) apex += 0.1f;
  return {
      {"wide dome", arc({mid, s.foot}, half + r + 0.9f, half + r + 0.9f, 180, 0)},
      {"wide dome large", arc({mid, s.foot}, half + r + 1.6f, half + r + 1.6f, 180, 0)},
      {"wide roof", {{s.left - r - 0.8f, s.top + 0.5f}, {s.right + r + 0.8f, s.top + 0.5f}}},
      {"wide tent", tent(apex)},
      {"screen wall", {{wallX, s.foot}, {wallX, s.foot + 5 * r}}},
  };
}

bool isOnScreen(Vec2 p) { return p.x >= kLeft && p.x <= kRight && p.y >= kBottom && p.y <= kTop; }

// Where the segment from an on-screen point a towards b leaves the screen.
Vec2 screenEdge(Vec2 a, Vec2 b) {
  float t = 1;
  auto limit = [&t](float from, float to, float edge) {
    if ((to > edge && from <= edge) || (to < edge && from >= edge)) t = std::min(t, (edge - from) / (to - from));
  };
  limit(a.x, b.x, kLeft);
  limit(a.x, b.x, kRight);
  limit(a.y, b.y, kBottom);
  limit(a.y, b.y, kTop);
  return engine::lerp(a, b, t);
}

// A shape the screen cuts: a finger starts and ends where the screen lets it (the ends that run
// off are cut where they leave), and runs along the edge where the middle would leave it.
Polyline onScreenOnly(const Polyline& shape) {
  size_t first = 0, last = shape.size();
  while (first < shape.size() && !isOnScreen(shape[first])) ++first;
  while (last > first && !isOnScreen(shape[last - 1])) --last;
  if (first >= last) {
    Polyline clamped;
    for (const Vec2& p : shape) clamped.push_back(onScreen(p));
    return clamped;
  }
  Polyline out;
  if (first > 0) out.push_back(screenEdge(shape[first], shape[first - 1]));
  for (size_t i = first; i < last; ++i) out.push_back(onScreen(shape[i]));
  if (last < shape.size()) out.push_back(screenEdge(shape[last - 1], shape[last]));
  return out;
}

NamedStroke finish(std::string name, const Polyline& shape, float pace) {
  return {std::move(name), resample(onScreenOnly(shape), pace)};
}

// Half the perimeter of an ellipse (Ramanujan).
float halfEllipse(float a, float b) {
  return engine::kPi / 2 * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
}

}  // namespace

std::vector<Vec2> resample(const std::vector<Vec2>& polyline, float spacing) {
  if (polyline.size() < 2 || !(spacing > 0)) return polyline;
  // Each point `spacing` in a straight line from the one before, found along the polyline, so a
  // sharp corner does not give two points closer than the stroke takes.
  std::vector<Vec2> out{polyline.front()};
  for (size_t i = 1; i < polyline.size(); ++i) {
    const Vec2 a = polyline[i - 1], b = polyline[i], ab = b - a;
    float from = 0;  // how far along this segment the search starts
    for (;;) {
      // The first t >= from with |a + t ab - last| = spacing: a root of a quadratic in t.
      const Vec2 d = a - out.back();
      const float qa = ab.lengthSquared(), qb = 2 * engine::dot(d, ab), qc = d.lengthSquared() - spacing * spacing;
      const float disc = qb * qb - 4 * qa * qc;
      if (qa <= 0 || disc < 0) break;
      const float t = (-qb + std::sqrt(disc)) / (2 * qa);
      if (t > 1 || t < from) break;
      out.push_back(a + ab * t);
      from = t;
    }
  }
  // The end is kept: as a point of its own when the stroke would take it (points closer than 0.1
  // are not), else in the last sample's place (a finger that stops short of a sample still ends
  // where it ends).
  if (engine::distance(polyline.back(), out.back()) > std::max(spacing * 0.5f, kShortestStep) || out.size() == 1)
    out.push_back(polyline.back());
  else
    out.back() = polyline.back();
  return out;
}

std::vector<NamedStroke> lazyStrokes(const LevelLayout& layout) {
  if (layout.dogs.empty()) return {};
  const Span s = spanOf(layout);
  const DogSpot& first = layout.dogs.front();
  const float low = s.top + 0.3f, high = 7.0f, mid = (low + high) / 2;
  std::vector<NamedStroke> out;
  out.push_back(finish("line low", {{kLeft, low}, {kRight, low}}, kSwipePace));
  out.push_back(finish("line middle", {{kLeft, mid}, {kRight, mid}}, kSwipePace));
  out.push_back(finish("line high", {{kLeft, high}, {kRight, high}}, kSwipePace));
  Polyline zigzag;
  for (int i = 0; i <= 6; ++i) zigzag.push_back({-5.0f + 10.0f * static_cast<float>(i) / 6, i % 2 ? 6.8f : 3.0f});
  out.push_back(finish("zigzag", zigzag, kSwipePace));
  // A dot: the smallest scribble the drawer keeps (three points), just over the dog.
  const Vec2 dot{first.at.x, topOf(first) + 0.4f};
  out.push_back({"dot", {dot, dot + Vec2{kPlayerPace, 0}, dot + Vec2{kPlayerPace / 2, kPlayerPace}}});
  // A ring just outside the dog's guard ring, begun at the lower right, once round.
  const float ring = first.radius + 0.25f;
  out.push_back(finish("ring", arc(first.at, ring, ring, -40, 320), kPlayerPace));
  // The biggest dome the ink pays for (5 % kept back), as wide as the screen lets it be.
  const float cx = std::clamp((s.left + s.right) / 2, kLeft + 1, kRight - 1);
  const float ink = 0.95f * layout.ink * kPlayerPace;
  const float rx = std::min(ink / engine::kPi, std::min(cx - kLeft, kRight - cx));
  float ry = std::min(rx, kTop - s.foot);
  while (ry < kTop - s.foot && halfEllipse(rx, ry + 0.05f) < ink) ry += 0.05f;
  out.push_back(finish("huge dome", arc({cx, s.foot}, rx, ry, 180, 0), kPlayerPace));
  return out;
}

std::vector<NamedStroke> familyStrokes(const LevelLayout& layout) {
  if (layout.dogs.empty()) return {};
  std::vector<NamedStroke> out;
  for (const ShapeKind& kind : dogShapes()) out.push_back(finish(kind.name, chained(layout, kind.make), kPlayerPace));
  for (NamedStroke& group : groupShapes(layout)) out.push_back(finish(group.name, group.points, kPlayerPace));
  return out;
}

}  // namespace app
