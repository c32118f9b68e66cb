// The connector: an interface bar 20 units wide stretched from a start point to an end point in
// its parent's anchored coordinates. It hides itself before its first frame; whatever shows it
// again (an animation, a button) gets a bar that follows the two points every frame.
#pragma once

#include "engine/core/math.h"
#include "engine/core/registry.h"

class node_xian : public engine::Component {
 public:
  ENGINE_COMPONENT(node_xian)

  engine::Vec3 kaiShiPos{0, 0, 0};  // start point
  engine::Vec3 jieSuPos{0, 0, 0};   // end point

  static constexpr float kWidth = 20;

  // The bar's turn, in degrees, that points its local up axis from start towards end.
  static float angleFor(engine::Vec3 start, engine::Vec3 end);

  void describe(engine::FieldVisitor& f) override;
  void start() override;
  void update() override;
};
