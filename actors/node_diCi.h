// Spikes: a dog that touches them loses its health at once, and a bouncing bee that touches them
// dies. Chasing bees fly over them unharmed.
#pragma once

#include "engine/core/registry.h"

class node_diCi : public engine::Component {
 public:
  ENGINE_COMPONENT(node_diCi)

  float shNum = 999;  // damage dealt to a dog on contact

  // What a bouncing bee loses on contact: more lives than any bee has.
  static constexpr int kBeeLives = 999999;

  void describe(engine::FieldVisitor& f) override;
  void onCollisionBegin(const engine::Collision& collision) override;
};
