// The page's frame loop: one frame per animation frame of the browser, the tab's visibility as the
// app going to the background (a hidden tab gets no frames, so the pause is latched at once and the
// sound held), and buzzpaw_query for the page's scripts: the runner's inspection commands on the
// live game, and where things are on the canvas, nothing that changes it. A page built for
// measuring and opened with "?bench" (web/bench.js) also answers buzzpaw_bench_level: a whole
// attempt of a level as the level checker plays it (hint stroke, 60 frames a second of game time,
// as fast as it goes), timed frame by frame.
#include "app/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/level_attempt.h"
#include "app/runner.h"
#include "app/stroke_shapes.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "foundation/scene_names.h"
#include "level/level.h"

namespace app {
namespace {

struct Page {
  engine::Engine* engine = nullptr;
  engine::WindowEvents events;
  double lastMs = 0;
  bool shown = false;
  std::ostringstream discard;
  std::unique_ptr<ScriptRunner> inspector;
};

Page& page() {
  static Page p;
  return p;
}

void frame(void*) {
  Page& p = page();
  p.events.pump(*p.engine);
  const double now = emscripten_get_now();
  p.engine->frame((now - p.lastMs) / 1000.0);
  p.lastMs = now;
  if (!p.shown) {
    p.shown = true;
    EM_ASM({
      if (Module.buzzpawStarted) Module.buzzpawStarted();
    });
  }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  Page& p = page();
  const bool hidden = event->hidden != 0;
  p.engine->setInBackground(hidden);
  // The frame that latches the pause (and holds the sound) now; no game time passes in it.
  if (hidden) p.engine->frame(0);
  // The time away is not a frame's length.
  p.lastMs = emscripten_get_now();
  return EM_FALSE;
}

nlohmann::json screenPoint(engine::Engine& engine, engine::Vec2 world) {
  const engine::Vec2 at = engine.camera().worldToScreen(world);
  return {at.x, at.y};
}

// "screen PATH": the centre of the node's rectangle in canvas pixels (where a tap on it lands).
nlohmann::json whereIs(engine::Engine& engine, const std::string& path) {
  engine::Node* node = engine.find(path);
  if (!node) return {{"cmd", "screen"}, {"ok", false}, {"error", "no node " + path}};
  const engine::Vec2 centre = (node->rectMin() + node->rectMax()) * 0.5f;
  return {{"cmd", "screen"}, {"ok", true}, {"screen", screenPoint(engine, node->localToWorld(centre))}};
}

// "stroke NAME": one of the strokes the level checker draws (a "dome" over the first dog, ...)
// for the level in play, in canvas pixels, one point per sample of a steady finger.
nlohmann::json strokeOf(engine::Engine& engine, const std::string& name) {
  engine::Node* container = engine.find(scene_names::kLevelContainer);
  engine::Node* root = container ? container->child(0) : nullptr;
  level* lv = root ? root->getComponent<level>() : nullptr;
  if (!lv) return {{"cmd", "stroke"}, {"ok", false}, {"error", "no level in play"}};
  for (const NamedStroke& stroke : familyStrokes(layoutOf(*lv))) {
    if (stroke.name != name) continue;
    nlohmann::json points = nlohmann::json::array();
    for (engine::Vec2 p : stroke.points) points.push_back(screenPoint(engine, p));
    return {{"cmd", "stroke"}, {"ok", true}, {"points", points}};
  }
  return {{"cmd", "stroke"}, {"ok", false}, {"error", "no stroke named " + name}};
}

// "paused": whether the game's frames hold (the tab hidden, an ad up), why, and the game time.
nlohmann::json pauseState(engine::Engine& engine) {
  return {{"cmd", "paused"}, {"ok", true}, {"paused", engine.time().paused}, {"time", engine.time().time},
          {"background", engine.pauseHeld(engine::PauseReason::Background)}};
}

}  // namespace

int runPageLoop(engine::Engine& engine) {
  Page& p = page();
  p.engine = &engine;
  p.lastMs = emscripten_get_now();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &onVisibility);
  emscripten_set_main_loop_arg(&frame, nullptr, 0, EM_TRUE);
  return 0;
}

}  // namespace app

// One runner command on the live game, its answer as JSON text (valid until the next call). Only
// the commands that look: the page's scripts cannot play, pay or write through it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* buzzpaw_query(const char* line) {
  static const std::set<std::string> kLooking = {"active", "text", "transform", "get", "tree", "store", "log"};
  static std::string answer;
  app::Page& p = app::page();
  nlohmann::json result;
  std::string error;
  std::vector<std::string> words = app::splitCommand(line ? line : "", error);
  if (!p.engine) {
    result = {{"ok", false}, {"error", "the game has not started"}};
  } else if (!error.empty() || words.empty()) {
    result = {{"ok", false}, {"error", error.empty() ? "no command" : error}};
  } else if (words[0] == "screen" && words.size() == 2) {
    result = app::whereIs(*p.engine, words[1]);
  } else if (words[0] == "paused" && words.size() == 1) {
    result = app::pauseState(*p.engine);
  } else if (words[0] == "stroke" && words.size() == 2) {
    result = app::strokeOf(*p.engine, words[1]);
  } else if (!kLooking.count(words[0]) || (words[0] == "store" && (words.size() < 2 || words[1] != "get"))) {
    result = {{"cmd", words[0]}, {"ok", false}, {"error", "only inspection commands are answered here"}};
  } else {
    if (!p.inspector) p.inspector = std::make_unique<app::ScriptRunner>(*p.engine, p.discard);
    result = p.inspector->execute(words);
  }
  answer = result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return answer.c_str();
}

// The busiest level's frames in the page, measured as the desktop's benchmark measures them
// (bench/level_bench.cpp): from the stroke's release to the decision, each frame with the page's
// own rendering. Plays the level, so only a page built and opened for measuring answers.
// With drawn = 0 the frames draw nothing (the renderer is set aside for the attempt), which
// compares with the desktop's simulation-only figure.
extern "C" EMSCRIPTEN_KEEPALIVE const char* buzzpaw_bench_level(const char* id, int drawn) {
  static std::string answer;
  app::Page& p = app::page();
  nlohmann::json result;
  const bool measuring = EM_ASM_INT({ return Module.buzzpawBench ? 1 : 0; }) != 0;
  if (!measuring || !p.engine || !id) {
    result = {{"ok", false}, {"error", "only a page built for measuring, opened with ?bench, plays levels"}};
  } else {
    if (!p.inspector) p.inspector = std::make_unique<app::ScriptRunner>(*p.engine, p.discard);
    app::LevelAttempt attempt(*p.engine, *p.inspector);
    std::unique_ptr<engine::Renderer> setAside = drawn ? nullptr : p.engine->takeRenderer();
    std::vector<double> frameMs;
    double last = 0;
    const double start = emscripten_get_now();
    app::AttemptResult r = attempt.play(id, app::StrokeKind::Hint, {0, 0}, [&](double) {
      const double now = emscripten_get_now();
      if (last > 0) frameMs.push_back(now - last);
      last = now;
    });
    if (setAside) p.engine->setRenderer(std::move(setAside));
    double sum = 0;
    for (double ms : frameMs) sum += ms;
    std::sort(frameMs.begin(), frameMs.end());
    const auto at = [&](double share) { return frameMs.empty() ? 0.0 : frameMs[static_cast<size_t>(share * (frameMs.size() - 1))]; };
    result = {{"ok", r.error.empty()}, {"error", r.error}, {"outcome", r.outcome}, {"stars", r.stars}, {"drawn", drawn != 0},
              {"attempt_ms", emscripten_get_now() - start}, {"frames", frameMs.size()},
              {"frame_ms", frameMs.empty() ? 0.0 : sum / static_cast<double>(frameMs.size())},
              {"frame_p50_ms", at(0.5)}, {"frame_p95_ms", at(0.95)}};
  }
  answer = result.dump();
  return answer.c_str();
}
