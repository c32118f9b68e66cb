// What a collider is told when one of its contacts begins: who it touched and where.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider;

struct Collision {
  Ref<Collider> collider;  // the other collider
  NodeRef node;            // the other collider's node
  // Normal of the first contact point, pointing from the other collider toward the receiver,
  // so each side of one contact gets its own direction.
  Vec2 normal{0, 0};
  Vec2 point{0, 0};                // world position of the first contact point
  bool hasContactPoint = false;    // trigger contacts have none
};

}  // namespace engine
