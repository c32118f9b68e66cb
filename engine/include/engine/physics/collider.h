// Base of every collider: the material and trigger flag shared by all shapes, and the contract by
// which the physics world rebuilds a collider's fixtures whenever its geometry or material changed.
// Geometry is written in the node's local units; the world scales it by the node's world scale.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Box2D shapes, built inside the engine (engine/physics/shapes.h).
struct ShapeList;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger) { isTrigger_ = trigger; noteEdit(); }
  float density() const { return density_; }
  void setDensity(float density) { density_ = density; noteEdit(); }
  float friction() const { return friction_; }
  void setFriction(float friction) { friction_ = friction; noteEdit(); }
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness) { bounciness_ = bounciness; noteEdit(); }

  // Counts the setter calls and field visits of every collider of this thread: while it stands
  // still no collider can have changed, and the physics world need not ask each one.
  static uint64_t edits() { return edits_; }

  void describe(FieldVisitor& f) override;
  void onEnable() override;

  // The collider's shapes in its body's frame, for a node of the given world scale.
  virtual void buildShapes(Vec2 scale, ShapeList& out) const = 0;
  // True when anything that shapes the fixtures changed since markBuilt().
  bool changedSinceBuild() const;
  // When the only change since markBuilt() is shapes added to the existing ones (a stroke that
  // grew), puts just those in out and returns true.
  bool buildAddedShapes(Vec2 scale, ShapeList& out) const;
  void markBuilt();

 protected:
  static void noteEdit() { ++edits_; }
  // Equality that counts a NaN as equal to itself, so a bad value is built (and logged) once.
  static bool same(float a, float b) { return a == b || (a != a && b != b); }
  static bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }
  static bool same(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

  virtual bool geometryChangedSinceBuild() const = 0;
  virtual void rememberGeometry() = 0;
  virtual bool addedGeometryOnly(Vec2 scale, ShapeList& out) const {
    (void)scale;
    (void)out;
    return false;
  }

 private:
  friend class BodySync;
  bool isTrigger_ = false;
  float density_ = 1.0f;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  struct Material {
    bool isTrigger = false;
    float density = 0, friction = 0, bounciness = 0;
    bool operator==(const Material& o) const {
      return isTrigger == o.isTrigger && same(density, o.density) && same(friction, o.friction) &&
             same(bounciness, o.bounciness);
    }
  };
  Material material() const { return {isTrigger_, density_, friction_, bounciness_}; }
  Material built_;
  bool everBuilt_ = false;
  bool tracked_ = false;  // the world has taken it up and not yet dropped it
  static inline thread_local uint64_t edits_ = 0;
};

}  // namespace engine
