// The navigation surface of a part of the scene (a level's content): the mesh over the camera's
// view less the static colliders below this node, and the crowd that walks agents on it. Built
// on first use, once the part is set up; the crowd steps once per frame in this node's update.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace engine {

class NavMesh;

class NavSurface : public Component {
 public:
  ENGINE_COMPONENT(NavSurface)
  NavSurface();
  ~NavSurface() override;

  float cellSize = 0.05f;     // world units
  float agentRadius = 0.35f;  // the clearance the mesh keeps, world units
  int maxAgents = 16;

  // The obstacles: the world outlines of every enabled, solid collider below this node whose
  // node has no rigid body (what moves is not geometry).
  std::vector<std::vector<Vec2>> staticOutlines() const;
  // Builds the mesh and crowd if not yet built; false (logged once) when that failed.
  bool ensureBuilt();
  NavMesh* mesh();

  // Agents, by the index the crowd gives them; -1 when the crowd is full or not built.
  int addAgent(Vec2 at, float radius, float speed, float acceleration);
  void removeAgent(int agent);
  void setDestination(int agent, Vec2 to);
  Vec2 agentPosition(int agent) const;
  // Steps the crowd; what update() does once per frame.
  void stepCrowd(float dt);

  void describe(FieldVisitor& f) override;
  void update() override;

 private:
  struct Crowd;  // the mesh and Detour's crowd on it
  std::unique_ptr<Crowd> crowd_;
  bool failed_ = false;
};

}  // namespace engine
