// The follower's navigation: building a level's mesh from its static colliders (every level of
// the order table that has a template, laid out as the game lays it out under the Canvas), and
// one crowd step of an agent walking across a level and back.
//   ./build/buzzpaw_bench --benchmark_filter=Nav
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/engine_components.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_surface.h"
#include "engine/store/store.h"
#include "foundation/common.h"
#include "app/game_components.h"
#include "foundation/scene_names.h"

namespace {

// One engine holding every level's content, each under its own Canvas-scaled parent.
struct Levels {
  engine::Engine engine;
  std::vector<std::string> ids;
  std::vector<engine::Node*> contents;
  Levels() {
    engine::registerEngineComponents();
    registerGameComponents();
    engine::Store::reopenInstance("");
    for (const std::string& id : Common::get().guanQiaPaiXu) {
      auto tpl = engine.resources().loadTemplate(scene_names::levelTemplate(id));
      if (!tpl) continue;
      engine::Node* canvas = engine.createNode("Canvas");
      canvas->setLocalScale({0.01f, 0.01f});
      engine::Node* level = tpl->instantiate(engine, canvas, true);
      engine::Node* content = level ? level->findChild("node_neiRong") : nullptr;
      if (!content) continue;
      content->setActive(true);
      canvas->setActive(false);  // one level at a time is looked at
      ids.push_back(id);
      contents.push_back(content);
    }
  }
};

Levels& levels() {
  static Levels l;
  return l;
}

void BM_NavMeshBuildPerLevel(benchmark::State& state) {
  Levels& l = levels();
  const size_t i = static_cast<size_t>(state.range(0));
  if (i >= l.contents.size()) {
    state.SkipWithError("no such level");
    return;
  }
  engine::Node* canvas = l.contents[i]->parent()->parent();
  canvas->setActive(true);
  auto* surface = l.contents[i]->addComponent<engine::NavSurface>();
  const engine::Camera& camera = l.engine.camera();
  const engine::Vec2 half = camera.viewSize * 0.5f;
  int polygons = 0;
  size_t obstacles = 0;
  for (auto _ : state) {
    // What a level's first agent pays: gathering the outlines and building the mesh.
    auto outlines = surface->staticOutlines();
    std::string error;
    auto mesh = engine::NavMesh::build(outlines, camera.position - half, camera.position + half,
                                       {surface->cellSize, surface->agentRadius}, error);
    if (!mesh) {
      state.SkipWithError(("level " + l.ids[i] + ": " + error).c_str());
      break;
    }
    polygons = mesh->polygonCount();
    obstacles = outlines.size();
  }
  state.SetLabel("level " + l.ids[i]);
  state.counters["polygons"] = polygons;
  state.counters["obstacles"] = static_cast<double>(obstacles);
  canvas->setActive(false);
}
BENCHMARK(BM_NavMeshBuildPerLevel)->DenseRange(0, 19)->Unit(benchmark::kMillisecond);

void BM_NavAgentUpdate(benchmark::State& state) {
  Levels& l = levels();
  engine::Node* content = l.contents.front();
  engine::Node* canvas = content->parent()->parent();
  canvas->setActive(true);
  auto* surface = content->addComponent<engine::NavSurface>();
  if (!surface->ensureBuilt()) {
    state.SkipWithError("no mesh");
    return;
  }
  const int agent = surface->addAgent({-4, -3}, 0.38f, 4, 24);
  int frame = 0;
  for (auto _ : state) {
    // Across the level and back, a new destination every two seconds, as a finger would.
    if (frame % 120 == 0) surface->setDestination(agent, (frame / 120) % 2 ? engine::Vec2{-4, -3} : engine::Vec2{4, 2});
    surface->stepCrowd(1.0f / 60);
    benchmark::DoNotOptimize(surface->agentPosition(agent));
    ++frame;
  }
  canvas->setActive(false);
}
BENCHMARK(BM_NavAgentUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
