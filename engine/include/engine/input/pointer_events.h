// What interface nodes are told about the primary pointer (Component::onPointerDown, onDrag,
// onPointerUp, onPointerClick), and the mark of a component that acts on those events.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

struct PointerEvent {
  Vec2 screenPosition;  // pixels, origin top left, y down
  Vec2 worldPosition;   // through the main camera
  Vec2 delta;           // screen pixels moved since the previous event of this press
  NodeRef pressedNode;  // the node the press went to
};

// Mixed into components that act on pointer events (buttons). A hit on a node with no such
// component — a button's icon or caption drawn over it — goes to the nearest parent that has one,
// so decorations never swallow the taps of the button they sit on.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
};

}  // namespace engine
