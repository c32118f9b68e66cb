// The static geometry below a node as world outlines (see nav_outlines.cpp).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Node;

// Appends the outline of every enabled, solid collider below node (node included) whose node
// has no rigid body; inactive parts are skipped.
void collectStaticOutlines(const Node& node, std::vector<std::vector<Vec2>>& out);

}  // namespace engine
