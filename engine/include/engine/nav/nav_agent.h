// A path-finding agent: walks its node over the navigation surface of its nearest ancestor that
// has one (its parent gets one if none does), around every static obstacle, to the destination
// it was given. The node is placed where the agent is after each frame's crowd step.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

class NavSurface;

class NavAgent : public Component {
 public:
  ENGINE_COMPONENT(NavAgent)

  float radius = 0.35f;        // world units
  float speed = 4.0f;          // world units per second
  float acceleration = 24.0f;  // world units per second squared

  // Where to walk to; a point off the mesh means the nearest open place to it.
  void setDestination(Vec2 world);
  bool hasDestination() const { return hasDestination_; }
  Vec2 destination() const { return destination_; }
  NavSurface* surface() const;

  void describe(FieldVisitor& f) override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void lateUpdate() override;

 private:
  bool join();
  Ref<NavSurface> surface_;
  int agent_ = -1;
  bool joinFailed_ = false;
  bool hasDestination_ = false;
  Vec2 destination_{0, 0};
};

}  // namespace engine
