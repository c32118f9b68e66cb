// The frame loop and scene bookkeeping.
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/ads/ad_system.h"
#include "engine/audio/audio_system.h"
#include "engine/content/resources.h"
#include "engine/content/scene_load.h"
#include "engine/content/template.h"
#include "engine/core/check.h"
#include "engine/core/context.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/tree_changes.h"
#include "engine/host/host_bridge.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/task/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/web/web_client.h"

namespace engine {
Scene::~Scene() {
  // Children before parents, so no hook sees a half-freed tree.
  while (!roots_.empty()) roots_.pop_back();
  noteTreeChange();
}

Node* Scene::findRoot(std::string_view name, bool activeOnly) const {
  for (auto& r : roots_)
    if (r->name() == name && (!activeOnly || r->activeInHierarchy())) return r.get();
  return nullptr;
}

Engine::Engine()
    : tasks_(std::make_unique<TaskScheduler>()),
      tweens_(std::make_unique<TweenManager>()),
      resources_(std::make_unique<Resources>()),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<AudioSystem>()),
      host_(std::make_unique<HostBridge>()),
      ads_(std::make_unique<AdSystem>(*this)),
      random_(std::make_unique<Random>()),
      context_(&Context::current()),
      previous_(context_->engine_) {
  context_->engine_ = this;
  tweens_->followFrames(&time_.frameCount);
  physics_ = std::make_unique<PhysicsWorld>();
  web_ = std::make_unique<WebClient>();
  activeScene_ = &createScene("main");
}

Engine::~Engine() {
  for (auto* list : {&unloading_, &scenes_})
    for (auto& s : *list)
      while (!s->roots_.empty()) Lifecycle::finalize(*s->roots_.back());
  unloading_.clear();
  sceneLoads_.clear();
  scenes_.clear();
  web_.reset();
  renderer_.reset();
  physics_.reset();
  tweens_.reset();
  tasks_.reset();
  if (context_->engine_ == this) context_->engine_ = previous_;
}

void Engine::setRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }
std::unique_ptr<Renderer> Engine::takeRenderer() { return std::move(renderer_); }

Scene& Engine::createScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
  noteTreeChange();
  return *scenes_.back();
}

Scene& Engine::activeScene() {
  ENGINE_EXPECT(activeScene_, "the engine has no active scene");
  return *activeScene_;
}

void Engine::setActiveScene(Scene& scene) {
  ENGINE_EXPECT(scene.engine_ == this, "setActiveScene with a scene of another engine");
  ENGINE_EXPECT(!scene.unloading_, "setActiveScene with a scene being unloaded");
  activeScene_ = &scene;
}

Scene* Engine::findScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void Engine::unloadScene(Scene& scene) {
  ENGINE_EXPECT(scene.engine_ == this, "unloadScene with a scene of another engine");
  if (scene.unloading_) return;
  if (hookPasses_ == 0) {
    unloadSceneNow(scene);
    return;
  }
  // A hook of this scene may be running, and the frame's walks hold its components: take the
  // scene out of sight now and free it in the destroy phase.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
  if (it == scenes_.end()) return;
  scene.unloading_ = true;
  unloading_.push_back(std::move(*it));
  scenes_.erase(it);
  noteTreeChange();
  if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? &createScene("main") : scenes_.front().get();
}

void Engine::unloadSceneNow(Scene& scene) {
  while (!scene.roots_.empty()) Lifecycle::finalize(*scene.roots_.back());
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
  if (it == scenes_.end()) return;
  std::unique_ptr<Scene> gone = std::move(*it);
  scenes_.erase(it);
  noteTreeChange();
  if (activeScene_ == gone.get()) activeScene_ = scenes_.empty() ? &createScene("main") : scenes_.front().get();
}

std::shared_ptr<SceneLoad> Engine::loadSceneInBackground(const std::string& path) {
  sceneLoads_.push_back(std::make_shared<SceneLoad>(*this, path));
  return sceneLoads_.back();
}

Node* Engine::find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    // A single name: an active node of that name anywhere, depth first through every scene.
    struct Search {
      static Node* in(Node& n, std::string_view name) {
        if (!n.activeInHierarchy()) return nullptr;
        if (n.name() == name) return &n;
        for (auto& c : n.children())
          if (Node* hit = in(*c, name)) return hit;
        return nullptr;
      }
    };
    for (auto& s : scenes_)
      for (auto& r : s->roots())
        if (Node* hit = Search::in(*r, nameOrPath)) return hit;
    return nullptr;
  }
  std::string_view rootName = nameOrPath.substr(0, slash);
  for (auto& s : scenes_)
    if (Node* root = s->findRoot(rootName, true)) return root->findPath(nameOrPath.substr(slash + 1));
  return nullptr;
}

Node* Engine::createNode(std::string name, Node* parent, bool active) {
  auto node = std::make_unique<Node>(std::move(name));
  Node* raw = node.get();
  raw->activeSelf_ = active;
  Scene* scene = parent ? parent->scene_ : activeScene_;
  raw->scene_ = scene;
  raw->parent_ = parent;
  raw->transformChanged();
  (parent ? parent->children_ : scene->roots_).push_back(std::move(node));
  noteTreeChange();
  Lifecycle::refresh(*raw);
  return raw;
}

Node* Engine::instantiate(const Template& source, Node* parent, bool active) {
  return source.instantiate(*this, parent, active);
}

Node* Engine::instantiate(const Node& source, Node* parent, bool active) {
  Template copy = Template::fromNode(source);
  return copy.instantiate(*this, parent, active);
}

void Engine::destroy(Node* node) {
  if (!node || node->destroyPending_) return;
  node->destroyPending_ = true;
  destroyQueue_.emplace_back(node);
}

void Engine::destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  componentDestroyQueue_.emplace_back(component);
}

// Each pass works from the walk as the tree stood when the pass began, so hooks can add, move or
// switch nodes; nothing is freed before phase 6, and each component's state is checked again
// right before its hook. The walk itself is made again only after the tree changed: most frames
// change nothing, and walking every node five times a frame cost more than a small world's
// physics step.
Engine::FrameWalk& Engine::frameWalk(bool pausedOnly) {
  FrameWalk& walk = walks_[pausedOnly ? 1 : 0];
  if (walk.walked && walk.changes == treeChanges) return walk;
  struct Walk {
    static void collect(Node& n, FrameWalk& out, bool pausedOnly) {
      if (!n.activeInHierarchy()) return;
      // Below a node that runs while paused everything does.
      if (pausedOnly && n.runsWhilePaused_) pausedOnly = false;
      if (!pausedOnly)
        for (auto& c : n.components()) {
          if (!c->enabled()) continue;
          Component* component = c.get();
          out.all.push_back(component);
          if (!component->started_) out.unstarted = true;
          const unsigned hooks = component->frameHooks();
          if (hooks & kFixedUpdateHook) out.fixed.push_back(component);
          if (hooks & kUpdateHook) out.update.push_back(component);
          if (hooks & kLateUpdateHook) out.late.push_back(component);
        }
      for (auto& child : n.children()) collect(*child, out, pausedOnly);
    }
  };
  for (auto* list : {&walk.all, &walk.fixed, &walk.update, &walk.late}) list->clear();
  walk.unstarted = false;
  for (auto& s : scenes_)
    for (auto& r : s->roots()) Walk::collect(*r, walk, pausedOnly);
  walk.walked = true;
  walk.changes = treeChanges;
  return walk;
}

template <class Hook>
void Engine::hookPass(const std::vector<Component*>& list, bool startedOnly, Hook hook) {
  // By index: the list stays as it is during the pass, but nothing is lost if it did not.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    // isActiveAndEnabled and the scene's state read in place: this runs for every component of
    // every pass, thousands a frame in a swarm.
    const Node* node = c->node_;
    if (c->enabled_ && node && node->activeInHierarchy_ && !node->scene_->unloading_ && (!startedOnly || c->started_))
      hook(*c);
  }
}

void Engine::startPass(bool pausedOnly) {
  FrameWalk& walk = frameWalk(pausedOnly);
  if (!walk.unstarted) return;  // every component of the walk has started: nothing to do
  bool waiting = false;
  hookPass(walk.all, false, [](Component& c) {
    if (!c.started_) { c.started_ = true; c.start(); }
  });
  // A component skipped above (switched off by an earlier start) still waits; one added by a
  // start hook changed the tree, so the next pass walks again anyway.
  for (size_t i = 0; i < walk.all.size() && !waiting; ++i) waiting = !walk.all[i]->started_;
  walk.unstarted = waiting;
}

void Engine::runFixedSteps() {
  while (fixedAccumulator_ + 1e-9 >= Time::kFixedStep) {
    fixedAccumulator_ -= Time::kFixedStep;
    // A component's start runs before its first fixed step as well as before its first update.
    startPass(false);
    hookPass(frameWalk(false).fixed, false, [](Component& c) { c.fixedUpdate(); });
    physics_->step(*this, static_cast<float>(Time::kFixedStep));
    time_.fixedTime += Time::kFixedStep;
    ++time_.fixedStepCount;
    tasks_->runAfterPhysics();
  }
}

void Engine::runUpdates(bool paused) {
  startPass(paused);
  hookPass(frameWalk(paused).update, true, [](Component& c) { c.update(); });
}

void Engine::runLateUpdates(bool paused) {
  hookPass(frameWalk(paused).late, true, [](Component& c) { c.lateUpdate(); });
}

void Engine::setPaused(PauseReason reason, bool held) {
  const unsigned bit = static_cast<unsigned>(reason);
  pauseReasons_ = held ? (pauseReasons_ | bit) : (pauseReasons_ & ~bit);
}

void Engine::setInBackground(bool background) {
  if (background) input_->pointerUp();
  setPaused(PauseReason::Background, background);
}

bool Engine::pauseHeld(PauseReason reason) const { return (pauseReasons_ & static_cast<unsigned>(reason)) != 0; }

bool Engine::latchPause() {
  setPaused(PauseReason::FullScreenAd, ads_->mediation().coversGame());
  const bool paused = pauseReasons_ != 0;
  if (paused != time_.paused) {
    log::info(paused ? "engine: paused" : "engine: resumed");
    // The sound device would go on in real time while the game's sources stand still.
    audio_->setHeld(paused);
  }
  time_.paused = paused;
  return paused;
}

void Engine::flushDestroys() {
  // Destroy hooks may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty() || !unloading_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (auto& ref : components)
      if (Component* c = ref.get()) Lifecycle::finalize(*c);
    std::vector<NodeRef> nodes;
    nodes.swap(destroyQueue_);
    for (auto& ref : nodes)
      if (Node* n = ref.get()) Lifecycle::finalize(*n);
    std::vector<std::unique_ptr<Scene>> scenes;
    scenes.swap(unloading_);
    for (auto& s : scenes)
      while (!s->roots_.empty()) Lifecycle::finalize(*s->roots_.back());
  }
}

void Engine::frame(double dt) {
  ENGINE_EXPECT(&Context::current() == context_, "an engine run while another session is bound to its thread");
  HookPass pass(*this);
  dt = std::clamp(dt, 0.0, time_.maximumDeltaTime);
  const bool paused = latchPause();
  time_.realDeltaTime = dt;
  time_.realTime += dt;
  time_.deltaTime = paused ? 0 : dt;
  if (!paused) {
    time_.time += dt;
    ++time_.gameFrameCount;
  }
  ++time_.frameCount;
  tasks_->beginFrame(time_.gameFrameCount, time_.time);

  input_->beginFrame(*this);
  if (!paused) host_->deliver(*this);
  // The ad SDK runs outside the game (its screen, its timers), on the clock that never stops.
  ads_->deliver(time_.realTime);

  if (!paused) {
    fixedAccumulator_ += dt;
    runFixedSteps();
  }

  runUpdates(paused);

  // Transfers move while the game is paused too; answers that arrived are seen by the frame
  // tasks of this frame (or of the first frame after the pause).
  web_->poll();
  if (!paused) {
    tasks_->runFramePhase();
    tweens_->advance(dt);
    audio_->update(time_.time);
    auto loads = sceneLoads_;  // activating a scene may start another load
    for (auto& load : loads) load->advance();
    sceneLoads_.erase(std::remove_if(sceneLoads_.begin(), sceneLoads_.end(), [](auto& l) { return l->finished(); }),
                      sceneLoads_.end());
  }

  runLateUpdates(paused);

  flushDestroys();

  if (renderer_) renderer_->render(*this);
  if (!paused) tasks_->runEndOfFrame();
}

}  // namespace engine
