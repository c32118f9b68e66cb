// Thick polyline triangulation. Consecutive segments share one mitred cross-section where the line
// bends gently: two segments that merely meet leave a sliver between their end edges that the
// software rasteriser fills with neither (a visible crack). Sharp bends end each segment square
// and cover the corner with a disc, which also makes the join round.
#include "engine/render/line_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"

namespace engine {
namespace {

constexpr float kFeather = 1.0f;              // pixels of edge fade
constexpr float kMaxMitreTurn = 35 * kDegToRad;  // beyond this bend a mitre corner looks pointed
constexpr float kDiscEdgePixels = 4.0f;       // length of one disc edge on the rim

// The four vertices across the line at one point: feather edge, solid edge, solid edge, feather edge.
struct Section {
  int outerLeft, left, right, outerRight;
};

struct Builder {
  LineMesh& mesh;
  float core;   // half width of the solid part
  float outer;  // half width where the feather reaches transparent

  int add(Vec2 p, SDL_Color c) {
    mesh.vertices.push_back({{p.x, p.y}, c, {0, 0}});
    return int(mesh.vertices.size()) - 1;
  }
  void triangle(int a, int b, int c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

  // `across` is the unit direction across the line; `stretch` lengthens it for a mitre.
  Section section(Vec2 p, Vec2 across, float stretch, SDL_Color c) {
    SDL_Color clear = c;
    clear.a = 0;
    Vec2 solid = across * (core * stretch), faded = across * (outer * stretch);
    return {add(p + faded, clear), add(p + solid, c), add(p - solid, c), add(p - faded, clear)};
  }

  void band(const Section& a, const Section& b) {
    triangle(a.left, b.left, b.right);
    triangle(a.left, b.right, a.right);
    triangle(a.outerLeft, b.outerLeft, b.left);
    triangle(a.outerLeft, b.left, a.left);
    triangle(a.right, b.right, b.outerRight);
    triangle(a.right, b.outerRight, a.outerRight);
  }

  void disc(Vec2 centre, SDL_Color c) {
    int sides = std::clamp(int(std::ceil(2 * kPi * outer / kDiscEdgePixels)), 8, 48);
    SDL_Color clear = c;
    clear.a = 0;
    int mid = add(centre, c);
    int first = int(mesh.vertices.size());
    for (int k = 0; k < sides; ++k) {
      float angle = 2 * kPi * float(k) / float(sides);
      Vec2 dir{std::cos(angle), std::sin(angle)};
      add(centre + dir * core, c);
      add(centre + dir * outer, clear);
    }
    for (int k = 0; k < sides; ++k) {
      int inner = first + 2 * k, rim = inner + 1;
      int nextInner = first + 2 * ((k + 1) % sides), nextRim = nextInner + 1;
      triangle(mid, inner, nextInner);
      triangle(inner, rim, nextRim);
      triangle(inner, nextRim, nextInner);
    }
  }
};

Vec2 leftOf(Vec2 a, Vec2 b) {
  Vec2 d = (b - a).normalized();
  return {-d.y, d.x};
}

}  // namespace

void buildThickLine(const std::vector<Vec2>& input, float width, Color start, Color end, LineMesh& mesh) {
  if (input.size() < 2 || !(width > 0)) return;
  // Repeated points carry no direction; drop them so every segment has one.
  std::vector<Vec2> points;
  std::vector<float> along;
  float total = 0;
  for (Vec2 p : input) {
    if (!points.empty()) {
      float step = distance(points.back(), p);
      if (step < 1e-3f) continue;
      total += step;
    }
    points.push_back(p);
    along.push_back(total);
  }
  float half = width * 0.5f;
  float feather = std::min(kFeather, half);
  Builder b{mesh, std::max(0.f, half - feather * 0.5f), half + feather * 0.5f};
  auto colourAt = [&](size_t i) { return toSdl(total > 0 ? lerp(start, end, along[i] / total) : start); };
  if (points.size() == 1) {
    // All points on top of each other: the round caps meet into a dot.
    b.disc(points[0], colourAt(0));
    return;
  }
  size_t last = points.size() - 1;
  b.disc(points[0], colourAt(0));
  Section open = b.section(points[0], leftOf(points[0], points[1]), 1, colourAt(0));
  for (size_t i = 1; i < last; ++i) {
    Vec2 in = leftOf(points[i - 1], points[i]), out = leftOf(points[i], points[i + 1]);
    float turn = std::atan2(std::fabs(cross(in, out)), dot(in, out));
    if (turn <= kMaxMitreTurn) {
      Vec2 mitre = (in + out).normalized();
      Section shared = b.section(points[i], mitre, 1 / dot(mitre, in), colourAt(i));
      b.band(open, shared);
      open = shared;
    } else {
      b.band(open, b.section(points[i], in, 1, colourAt(i)));
      b.disc(points[i], colourAt(i));
      open = b.section(points[i], out, 1, colourAt(i));
    }
  }
  b.band(open, b.section(points[last], leftOf(points[last - 1], points[last]), 1, colourAt(last)));
  b.disc(points[last], colourAt(last));
}

}  // namespace engine
