// Which interface node the pointer is over: the topmost (drawn last) active node whose rectangle
// contains the point and that has an enabled component catching the pointer.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Engine;
class Node;

// The node's rectangle (rectMin..rectMax in its local space) mapped through its world matrix,
// so rotation and scale count.
bool rectContains(const Node& node, Vec2 world);
// Drawing order is scenes, roots, then children depth first with parents before children, so the
// search runs that order backwards and stops at the first hit. Nothing under the point: nullptr.
Node* topmostPointerNode(const Engine& engine, Vec2 world);
// The node whose components get the events of a hit: the hit node or its nearest ancestor with an
// active PointerHandler component; the hit node itself when no node up the chain has one.
Node* pointerEventTarget(Node* hit);

}  // namespace engine
