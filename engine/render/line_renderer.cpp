// Line drawing: points to screen pixels, then the shared thick-line triangulation.
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/render/draw_context.h"
#include "engine/render/line_geometry.h"

namespace engine {

LineRenderer::LineRenderer() : mesh_(std::make_unique<LineMesh>()) {}
LineRenderer::~LineRenderer() = default;

void LineRenderer::describe(FieldVisitor& fields) {
  fields.field("points", points);
  fields.field("useWorldSpace", useWorldSpace);
  fields.field("width", width);
  fields.field("startColor", startColor);
  fields.field("endColor", endColor);
}

void LineRenderer::draw(DrawContext& context) {
  if (points.size() < 2 || !(width > 0)) return;
  Affine world = useWorldSpace ? Affine{} : node().worldMatrix();
  // Local widths grow with the node's area scale, so a uniformly scaled line keeps its look.
  float scale = useWorldSpace ? 1.f : std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
  screen_.clear();
  for (Vec2 p : points) screen_.push_back(context.toScreen(world, p));
  mesh_->clear();
  buildThickLine(screen_, width * scale * context.camera.pixelsPerUnit(), startColor, endColor, *mesh_);
  context.drawTriangles(mesh_->vertices, mesh_->indices);
}

}  // namespace engine
