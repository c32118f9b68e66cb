// The follower: while the finger is held, its path-finding agent is sent to the point under the
// finger; it walks there around every obstacle. Lifting the finger leaves the last destination.
#pragma once

#include "engine/core/registry.h"

class Move : public engine::Component {
 public:
  ENGINE_COMPONENT(Move)

  void update() override;

 private:
  bool warned_ = false;
};
