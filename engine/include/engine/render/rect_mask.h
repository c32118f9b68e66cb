// Clips a node's subtree to the node's own rectangle: what lies outside is neither drawn nor hit
// by the pointer (a scrolling list inside a frame). The rectangle is taken as its screen bounding
// box, so a mask is meant for unrotated nodes; masks inside masks clip to their overlap.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class RectMask final : public Component {
 public:
  ENGINE_COMPONENT(RectMask)
};

}  // namespace engine
