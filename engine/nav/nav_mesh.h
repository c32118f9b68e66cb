// A navigation mesh over the 2D play field, built with Recast and queried with Detour: the open
// floor of a rectangle less a set of obstacle outlines, shrunk by the agents' radius so an agent
// centre kept on it never brushes an obstacle. World (x, y) is Recast's (x, 0, y).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavMeshSettings {
  float cellSize = 0.05f;     // world units per cell: finer follows outlines closer, builds slower
  float agentRadius = 0.35f;  // clearance kept from every obstacle
};

class NavMesh {
 public:
  // Outlines are convex or not, in either winding, world units. Null (with error) when Recast or
  // Detour refuse the input (an empty or inverted rectangle, too fine a grid).
  static std::unique_ptr<NavMesh> build(const std::vector<std::vector<Vec2>>& obstacles, Vec2 min, Vec2 max,
                                        const NavMeshSettings& settings, std::string& error);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  dtNavMesh& detour() { return *mesh_; }
  dtNavMeshQuery& query() { return *query_; }
  const dtQueryFilter& filter() const { return *filter_; }
  const NavMeshSettings& settings() const { return settings_; }
  int polygonCount() const { return polygons_; }

  // The point of the mesh nearest to p (within a cell-size search box widened by reach), or false.
  bool nearest(Vec2 p, Vec2& onMesh, float reach = 1.0f) const;
  // The straight-line path from a to b over the mesh (corners included), empty when none.
  std::vector<Vec2> path(Vec2 a, Vec2 b) const;

 private:
  NavMesh() = default;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  NavMeshSettings settings_;
  int polygons_ = 0;
};

}  // namespace engine
