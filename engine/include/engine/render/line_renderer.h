// A thick line through points, in world space or in its node's local space, with round joins and
// caps and a colour gradient from its first point to its last (the drawn stroke and the error
// line are these).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/drawable.h"

namespace engine {

struct LineMesh;  // the triangles of the last draw (engine/render/line_geometry.h)

class LineRenderer : public Component, public Drawable {
 public:
  ENGINE_COMPONENT(LineRenderer)

  LineRenderer();
  ~LineRenderer() override;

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
  std::unique_ptr<LineMesh> mesh_;
};

}  // namespace engine
