// The collision body of a fist. Its one rule, holding a 3D rigid body on its node still at every
// physics step, has nothing to act on here: the engine's physics is 2D only, so no node carries a
// 3D body, and a 2D body (the fist's own kinematic one from prefab/actors/fist) is left to the
// physics, exactly as that rule leaves it. The component marks a node as a fist's body.
#pragma once

#include "engine/core/registry.h"

class node_quanTou_pengZhuangTi : public engine::Component {
 public:
  ENGINE_COMPONENT(node_quanTou_pengZhuangTi)
};
