// What the navigation surface is the same in every build: its template fields and the static
// geometry it is cut around, whether or not the build has Recast/Detour to make a mesh of it.
#include "engine/nav/nav_surface.h"

#include "engine/core/node.h"
#include "engine/nav/nav_outlines.h"

namespace engine {

void NavSurface::describe(FieldVisitor& f) {
  f.field("cellSize", cellSize);
  f.field("agentRadius", agentRadius);
  f.field("maxAgents", maxAgents);
}

std::vector<std::vector<Vec2>> NavSurface::staticOutlines() const {
  std::vector<std::vector<Vec2>> out;
  collectStaticOutlines(node(), out);
  return out;
}

}  // namespace engine
