// A thick line through points, in world space or in its node's local space, with round joins and
// caps and a colour gradient from its first point to its last (the drawn stroke and the error
// line are these).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/drawable.h"
#include "engine/render/line_geometry.h"

namespace engine {

class LineRenderer : public Component, public Drawable {
 public:
  ENGINE_COMPONENT(LineRenderer)

  std::vector<Vec2> points;
  bool useWorldSpace = true;
  float width = 0.1f;  // world units, or local units scaled with the node when not in world space
  Color startColor = Color::white();
  Color endColor = Color::white();

  size_t pointCount() const { return points.size(); }
  void addPoint(Vec2 p) { points.push_back(p); }
  // Both ends at once (a colour tween fades the whole line); color() reports the start colour.
  Color color() const { return startColor; }
  void setColor(Color color) { startColor = endColor = color; }

  void describe(FieldVisitor& fields) override;
  void draw(DrawContext& context) override;

 private:
  std::vector<Vec2> screen_;
  LineMesh mesh_;
};

}  // namespace engine
