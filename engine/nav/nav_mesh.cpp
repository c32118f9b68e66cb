// Building the field's navigation mesh: the floor rasterised as one walkable quad, each obstacle
// as a low unwalkable lid over it (too low to stand under, so the floor there is closed), then
// Recast's usual filtering, erosion by the agent radius, regions, contours, polygons and detail,
// handed to Detour.
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>

namespace engine {
namespace {

// Turns a rectangle and obstacle outlines into a Detour mesh, then answers nearest-point and path
// queries on it. The build runs once, in a fixed order: rasterise floor and lids, filter, erode,
// trace polygons, flag them, and pass the result to Detour. The lid height, head room and walkable
// flag below tie these stages together: the first two close the floor under obstacles, and the
// flag is what the query filter looks for. Recast's working data ends with the build; only
// Detour's mesh and query objects stay.
constexpr float kLidHeight = 0.5f;       // where an obstacle's lid lies over the floor
constexpr float kClearance = 1.0f;       // the head room an agent needs: more than the lid leaves
constexpr unsigned short kWalkable = 1;  // Detour ignores polygons without a flag
constexpr int kMaxPathPolygons = 256;

// Frees a Recast object on every way out of the build, early error returns included. It owns its
// pointer, so a copy would free the object twice.
template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  ~Owned() { Free(p); }
};

// Shoelace sum, positive for counter-clockwise outlines and negative for clockwise ones; addLid
// drops the sign, so either winding works.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += cross(p[i], p[(i + 1) % n]);
  return a / 2;
}

// Fan-triangulates an outline into lid triangles. Obstacles are convex pieces of colliders in
// practice; a concave outline's fan may overhang its notches, which only closes a little more.
void addLid(const std::vector<Vec2>& outline, std::vector<float>& verts, std::vector<int>& tris,
            std::vector<unsigned char>& areas) {
  // Fewer than three points or almost no area gives no lid, so such an outline blocks nothing.
  if (outline.size() < 3 || std::fabs(signedArea(outline)) < 1e-8f) return;
  // Indices count vertices, not floats. The floor quad takes 0 to 3, so a first outline of four
  // points has base 4 and gives triangles 4, 5, 6 and 4, 6, 7.
  const int base = static_cast<int>(verts.size() / 3);
  for (Vec2 p : outline) verts.insert(verts.end(), {p.x, kLidHeight, p.y});
  for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
    tris.insert(tris.end(), {base, base + i, base + i + 1});
    areas.push_back(RC_NULL_AREA);
  }
}

}  // namespace

// The query points into the mesh, so it goes first. Both calls accept null, which lets build drop
// a half-made NavMesh.
NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::build(const std::vector<std::vector<Vec2>>& obstacles, Vec2 min, Vec2 max,
                                        const NavMeshSettings& settings, std::string& error) {
  // Written as negated comparisons so that NaN is refused too. A radius of 0 is allowed.
  if (!(max.x > min.x) || !(max.y > min.y) || !(settings.cellSize > 0) || !(settings.agentRadius >= 0)) {
    error = "empty field or bad settings";
    return nullptr;
  }
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellSize;
  cfg.bmin[0] = min.x;
  cfg.bmin[1] = -kLidHeight;
  cfg.bmin[2] = min.y;
  cfg.bmax[0] = max.x;
  cfg.bmax[1] = kLidHeight + kClearance;
  cfg.bmax[2] = max.y;
  cfg.walkableSlopeAngle = 45;
  // Head room and radius are turned into cells and rounded up, so clearance is not lost to
  // rounding. With the default settings, 1.0 / 0.05 gives 20 cells of head room and 0.35 / 0.05
  // gives 7 cells of erosion.
  cfg.walkableHeight = static_cast<int>(std::ceil(kClearance / cfg.ch));
  cfg.walkableClimb = 1;
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(4.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8;
  cfg.mergeRegionArea = 20;
  // Six is also Detour's own limit for vertices per polygon; dtCreateNavMeshData refuses more.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 0.6f;  // Debian's Recast crashes on 0
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The product is taken as long and capped to bound memory and build time. At 0.05 per cell, a
  // 100 x 100 field is 2000 x 2000, exactly 4,000,000 cells, and still passes.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 4'000'000) {
    error = "grid of " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells";
    return nullptr;
  }

  std::vector<float> verts{min.x, 0, min.y, min.x, 0, max.y, max.x, 0, max.y, max.x, 0, min.y};
  std::vector<int> tris{0, 1, 2, 0, 2, 3};
  // Areas are assigned here rather than worked out from triangle slopes, so the winding of floor
  // and lids does not matter. There must be one entry per triangle, in the order of tris.
  std::vector<unsigned char> areas{RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  for (const auto& outline : obstacles) addLid(outline, verts, tris, areas);

  Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
  Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
  Owned<rcPolyMesh, rcFreePolyMesh> poly{rcAllocPolyMesh()};
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
  if (!solid.p || !chf.p || !contours.p || !poly.p || !detail.p ||
      !rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *solid.p, cfg.walkableClimb)) {
    error = "rasterising the field";
    return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
  // This is what cuts the obstacles out: at the default cell size a lid leaves about 10 free cells
  // above the floor where 20 are needed, so that floor becomes unwalkable. Without this pass
  // agents could walk under the lids.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);
  // Erosion works inward from the field's border as well as from obstacles. A strip 0.6 wide is 12
  // cells at the default size and loses 7 from each side, so nothing remains and the build ends
  // with "no open floor left".
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p) ||
      // Monotone regions: a field this open needs no watershed, and it builds several times faster.
      !rcBuildRegionsMonotone(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.p) ||
      !rcBuildPolyMesh(&ctx, *contours.p, cfg.maxVertsPerPoly, *poly.p) ||
      !rcBuildPolyMeshDetail(&ctx, *poly.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail.p)) {
    error = "building the mesh";
    return nullptr;
  }
  if (poly.p->npolys == 0) {
    error = "no open floor left";
    return nullptr;
  }
  for (int i = 0; i < poly.p->npolys; ++i) poly.p->flags[i] = poly.p->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;

  dtNavMeshCreateParams params{};
  params.verts = poly.p->verts;
  params.vertCount = poly.p->nverts;
  params.polys = poly.p->polys;
  params.polyAreas = poly.p->areas;
  params.polyFlags = poly.p->flags;
  params.polyCount = poly.p->npolys;
  params.nvp = poly.p->nvp;
  params.detailMeshes = detail.p->meshes;
  params.detailVerts = detail.p->verts;
  params.detailVertsCount = detail.p->nverts;
  params.detailTris = detail.p->tris;
  params.detailTriCount = detail.p->ntris;
  params.walkableHeight = kClearance;
  params.walkableRadius = settings.agentRadius;
  // The same climb of one cell as in cfg, but in world units, as Detour expects here.
  params.walkableClimb = cfg.ch;
  rcVcopy(params.bmin, poly.p->bmin);
  rcVcopy(params.bmax, poly.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "handing the mesh to Detour";
    return nullptr;
  }
  std::unique_ptr<NavMesh> mesh(new NavMesh);
  mesh->settings_ = settings;
  mesh->polygons_ = poly.p->npolys;
  mesh->mesh_ = dtAllocNavMesh();
  mesh->query_ = dtAllocNavMeshQuery();
  // With DT_TILE_FREE_DATA, a successful init hands data to the mesh, which frees it along with
  // its tile.
  if (!mesh->mesh_ || !mesh->query_ || dtStatusFailed(mesh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    if (!mesh->mesh_) dtFree(data);
    error = "starting Detour";
    return nullptr;
  }
  // 2048 bounds the nodes a single search can use; a search that runs out yields a partial route.
  if (dtStatusFailed(mesh->query_->init(mesh->mesh_, 2048))) {
    error = "starting Detour's queries";
    return nullptr;
  }
  mesh->filter_ = std::make_unique<dtQueryFilter>();
  mesh->filter_->setIncludeFlags(kWalkable);
  return mesh;
}

bool NavMesh::nearest(Vec2 p, Vec2& onMesh, float reach) const {
  const float centre[3] = {p.x, 0, p.y};
  // Half sizes: the box reaches this far to each side of p. Polygons are picked by their bounds
  // touching the box, so the point found can lie farther away than reach.
  const float extents[3] = {reach, kLidHeight, reach};
  dtPolyRef ref = 0;
  float at[3];
  // Finding no polygon still counts as success in Detour, hence the test of ref. onMesh is left
  // untouched on false.
  if (dtStatusFailed(query_->findNearestPoly(centre, extents, filter_.get(), &ref, at)) || !ref) return false;
  onMesh = {at[0], at[2]};
  return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls it straight
// into corner points. The result starts at the snapped point, not at a itself. When b cannot be
// reached, Detour returns the route to the polygon nearest to it, so a non-empty path does not
// prove arrival.
std::vector<Vec2> NavMesh::path(Vec2 a, Vec2 b) const {
  const float extents[3] = {1.0f, kLidHeight, 1.0f};
  const float from[3] = {a.x, 0, a.y}, to[3] = {b.x, 0, b.y};
  dtPolyRef start = 0, end = 0;
  float s[3], e[3];
  query_->findNearestPoly(from, extents, filter_.get(), &start, s);
  query_->findNearestPoly(to, extents, filter_.get(), &end, e);
  // A failed or empty search leaves its reference at 0, so this one test covers both.
  if (!start || !end) return {};
  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  if (dtStatusFailed(query_->findPath(start, end, s, e, filter_.get(), polys, &count, kMaxPathPolygons)) || !count)
    return {};
  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(s, e, polys, count, corners, nullptr, nullptr, &cornerCount,
                                              kMaxPathPolygons)))
    return {};
  std::vector<Vec2> out;
  // Corners are packed as x, height, z; the height is dropped and z becomes the world's y.
  for (int i = 0; i < cornerCount; ++i) out.push_back({corners[i * 3], corners[i * 3 + 2]});
  return out;
}

}  // namespace engine
