// Shared collider fields and change tracking.
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shapes.h"

namespace engine {

void Collider::describe(FieldVisitor& f) {
  // A visit may write any field of this collider or of its shape (every shape's describe calls
  // this one first).
  noteEdit();
  f.field("isTrigger", isTrigger_);
  f.field("density", density_);
  f.field("friction", friction_);
  f.field("bounciness", bounciness_);
}

void Collider::onEnable() { engine().physics().track(*this); }

bool Collider::same(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

bool Collider::changedSinceBuild() const {
  return !everBuilt_ || !(built_ == material()) || geometryChangedSinceBuild();
}

bool Collider::buildAddedShapes(Vec2 scale, ShapeList& out) const {
  return everBuilt_ && built_ == material() && addedGeometryOnly(scale, out);
}

void Collider::markBuilt() {
  built_ = material();
  everBuilt_ = true;
  rememberGeometry();
}

}  // namespace engine
