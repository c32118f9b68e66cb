// The static geometry of a part of the scene as outlines in world units: what a navigation mesh
// is cut around (the solid colliders of nodes without a rigid body).
#include "engine/nav/nav_outlines.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shapes.h"

namespace engine {
namespace {

constexpr int kCircleSides = 16;

void outlinesOf(const Shape& shape, const Affine& pose, std::vector<std::vector<Vec2>>& out) {
  const float angle = pose.rotationDeg();
  const Vec2 origin{pose.tx, pose.ty};
  auto world = [&](float x, float y) { return origin + rotate({x, y}, angle); };
  std::vector<Vec2> outline;
  if (auto* circle = std::get_if<b2CircleShape>(&shape)) {
    for (int i = 0; i < kCircleSides; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kCircleSides;
      outline.push_back(world(circle->m_p.x + circle->m_radius * std::cos(a), circle->m_p.y + circle->m_radius * std::sin(a)));
    }
  } else if (auto* polygon = std::get_if<b2PolygonShape>(&shape)) {
    for (int i = 0; i < polygon->m_count; ++i) outline.push_back(world(polygon->m_vertices[i].x, polygon->m_vertices[i].y));
  } else if (auto* edge = std::get_if<b2EdgeShape>(&shape)) {
    // A line without thickness still blocks the way: a sliver one hundredth of a unit wide.
    const Vec2 a = world(edge->m_vertex1.x, edge->m_vertex1.y), b = world(edge->m_vertex2.x, edge->m_vertex2.y);
    const Vec2 along = (b - a).normalized();
    const Vec2 side = Vec2{-along.y, along.x} * 0.005f;
    outline = {a - side, b - side, b + side, a + side};
  }
  if (outline.size() >= 3) out.push_back(std::move(outline));
}

}  // namespace

void collectStaticOutlines(const Node& node, std::vector<std::vector<Vec2>>& out) {
  if (!node.activeInHierarchy()) return;
  if (!node.getComponent<RigidBody>()) {
    for (const auto& component : node.components()) {
      auto* collider = dynamic_cast<const Collider*>(component.get());
      if (!collider || !collider->enabled() || collider->isTrigger()) continue;
      ShapeList shapes;
      collider->buildShapes(node.worldScale(), shapes);
      const Affine pose = node.worldMatrix();
      for (const Shape& shape : shapes.shapes) outlinesOf(shape, pose, out);
    }
  }
  for (const auto& child : node.children()) collectStaticOutlines(*child, out);
}


}  // namespace engine
