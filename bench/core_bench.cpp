// Scene-graph costs: instantiating and destroying a loaded template, and an idle frame of a
// large tree with updating components.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace {

class Spinner : public engine::Component {
 public:
  ENGINE_COMPONENT(Spinner)
  float speed = 1;
  void describe(engine::FieldVisitor& f) override { f.field("speed", speed); }
  void update() override { node().setLocalRotation(node().localRotation() + speed); }
};

// A root with 199 descendants in a few levels, a component on every fourth node.
nlohmann::json makeTree() {
  using nlohmann::json;
  json root = {{"name", "root"}, {"children", json::array()}};
  int made = 1;
  for (int i = 0; i < 19 && made < 200; ++i) {
    json branch = {{"name", "b" + std::to_string(i)}, {"position", {i * 10, 0}}, {"children", json::array()}};
    ++made;
    for (int k = 0; k < 9 && made < 200; ++k, ++made) {
      json leaf = {{"name", "l" + std::to_string(k)}, {"position", {0, k * 5}}};
      if (made % 4 == 0) leaf["components"] = json::array({{{"type", "Spinner"}, {"speed", 2}}});
      branch["children"].push_back(leaf);
    }
    root["children"].push_back(branch);
  }
  return root;
}

void BM_InstantiateAndDestroy200NodeTemplate(benchmark::State& state) {
  engine::ComponentRegistry::instance().add<Spinner>();
  engine::Engine engine;
  engine::Template tree(makeTree(), "bench");
  for (auto _ : state) {
    engine::Node* n = tree.instantiate(engine, nullptr, true);
    n->destroy();
    engine.frame(0);
  }
}
BENCHMARK(BM_InstantiateAndDestroy200NodeTemplate)->Unit(benchmark::kMicrosecond);

void BM_FrameOf2000NodesWith500Updating(benchmark::State& state) {
  engine::ComponentRegistry::instance().add<Spinner>();
  engine::Engine engine;
  engine::Template tree(makeTree(), "bench");
  for (int i = 0; i < 10; ++i) tree.instantiate(engine, nullptr, true);
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_FrameOf2000NodesWith500Updating)->Unit(benchmark::kMicrosecond);

// The same scene while the game is paused (a full-screen ad over it): the walk finds nothing that
// runs while paused, and every game phase is skipped.
void BM_PausedFrameOf2000NodesWith500Updating(benchmark::State& state) {
  engine::ComponentRegistry::instance().add<Spinner>();
  engine::Engine engine;
  engine::Template tree(makeTree(), "bench");
  for (int i = 0; i < 10; ++i) tree.instantiate(engine, nullptr, true);
  engine.setPaused(engine::PauseReason::Background, true);
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_PausedFrameOf2000NodesWith500Updating)->Unit(benchmark::kMicrosecond);

}  // namespace
