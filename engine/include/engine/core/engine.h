// The engine: scenes, the frame loop and the subsystems. One frame runs, in this order:
//  1. input sampled (pointer down / held / up), pointer events to interface nodes, host messages,
//     ad SDK events
//  2. while 0.02 s of game time is owed: fixed-step hooks, physics step, collision-begin
//     callbacks, tasks waiting for "after the physics step"
//  3. start hooks of components not yet started, then update hooks (a component made after the
//     last update phase gets its start before its first fixed step, so start always comes first)
//  4. web transfers polled (web/web_client.h), frame tasks, due timed calls, tweens (a tween made during a frame first advances next frame)
//  5. late-update hooks
//  6. deferred destroys: disable hooks, destroy hooks, then the nodes go
//  7. render, then end-of-frame tasks
// A paused frame (a full-screen ad covers the game, or the app is in the background) holds the
// game's clock: no host messages, fixed steps, tasks, timed calls, tweens, scene loads or game
// sound; only nodes marked to run while paused get pointer events, updates and late updates.
// Input is still sampled, ad SDK events are still delivered (by the real clock), destroys and
// rendering still happen. Pausing and resuming take effect at the start of a frame.
// Activation hooks run at once: enable/disable when a node's active state changes, awake then
// enable for every component of an active instantiated template before instantiate returns.
// Hook order inside a subtree is depth first, parent before children, components in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/node.h"

namespace engine {

class Template;
class TaskScheduler;
class TweenManager;
class Resources;
class PhysicsWorld;
class Input;
class Renderer;
class AudioSystem;
class HostBridge;
class AdSystem;
class Random;
class SceneLoad;
class WebClient;

struct Time {
  static constexpr double kFixedStep = 0.02;
  double time = 0;              // game time at the start of this frame
  double deltaTime = 0;         // length of this frame in game time (0 while paused)
  double fixedTime = 0;         // game time of the physics world
  double realTime = 0;          // every frame's length, paused or not (what runs through a pause)
  double realDeltaTime = 0;
  bool paused = false;          // this frame holds the game's clock
  int64_t frameCount = 0;       // every frame
  int64_t gameFrameCount = 0;   // frames that ran the game (not paused)
  int64_t fixedStepCount = 0;
  double maximumDeltaTime = 1.0 / 3.0;  // a long stall is not caught up beyond this
  int targetFrameRate = 60;             // what the real-time front end paces itself to
};

// Why the game's clock may stand still. A full-screen ad is asked of the ad system each frame;
// the app in the background (window without focus, minimised) is told by the front end.
enum class PauseReason : unsigned { FullScreenAd = 1, Background = 2 };

class Scene {
 public:
  Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
  ~Scene();
  // The engine the scene belongs to, and with it every node and component in it.
  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  Node* findRoot(std::string_view name, bool activeOnly) const;
  // A scene loaded in the background stays inactive until its activation is released.
  bool isActive() const { return active_; }
  // Unloaded while hooks were running: out of every lookup and walk already, freed in the frame's
  // destroy phase.
  bool unloading() const { return unloading_; }

 private:
  friend class Engine;
  friend class Node;
  friend class SceneLoad;
  friend struct NodeInternals;
  Engine* engine_;
  std::string name_;
  bool active_ = true;
  bool unloading_ = false;
  std::vector<std::unique_ptr<Node>> roots_;
};

class Context;

class Engine {
 public:
  // An engine of the session bound to this thread (engine/core/context.h), which it becomes the
  // engine of until destroyed.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // The session the engine belongs to: its store, analytics, log and events record.
  Context& context() const { return *context_; }

  // One frame of dt seconds of game time.
  void frame(double dt);
  const Time& time() const { return time_; }
  void setTargetFrameRate(int fps) { time_.targetFrameRate = fps > 0 ? fps : 60; }

  // The game pauses while any reason holds, from the next frame's start to the start of the frame
  // after the last one ends.
  void setPaused(PauseReason reason, bool held);
  bool pauseHeld(PauseReason reason) const;
  // The app goes to the background (the window lost focus or was minimised) or comes back: the
  // background pause, and a press cut short is let go, as a phone cancels its touches.
  void setInBackground(bool background);
  // Whether the frame that runs now (or ran last) is paused.
  bool paused() const { return time_.paused; }

  // Scenes. The active scene receives new root nodes; lookups see every loaded scene.
  Scene& createScene(std::string name);
  Scene& activeScene();
  void setActiveScene(Scene& scene);
  Scene* findScene(std::string_view name) const;
  // Destroys every node of the scene and removes it. From outside any hook the disable and
  // destroy hooks run now; while hooks run (in a frame, or an activation) the scene leaves every
  // lookup at once and its hooks run in the frame's destroy phase, so no hook sees a freed tree.
  void unloadScene(Scene& scene);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // Starts loading content/<path>.json as a new scene with its activation held back.
  std::shared_ptr<SceneLoad> loadSceneInBackground(const std::string& path);

  // Lookups: a single name finds an active node anywhere; "a/b/c" starts at an active root "a"
  // and walks down children whatever their state. Nothing found gives nullptr.
  Node* find(std::string_view nameOrPath) const;

  Node* createNode(std::string name, Node* parent = nullptr, bool active = true);
  // A copy of the template (or of a live node) under parent (nullptr: a root of the active scene).
  Node* instantiate(const Template& source, Node* parent, bool active = true);
  Node* instantiate(const Node& source, Node* parent, bool active = true);
  void destroy(Node* node);
  void destroy(Component* component);

  Camera& camera() { return camera_; }

  TaskScheduler& tasks() { return *tasks_; }
  TweenManager& tweens() { return *tweens_; }
  Resources& resources() { return *resources_; }
  Input& input() { return *input_; }
  AudioSystem& audio() { return *audio_; }
  HostBridge& host() { return *host_; }
  AdSystem& ads() { return *ads_; }
  Random& random() { return *random_; }
  PhysicsWorld& physics() { return *physics_; }
  WebClient& web() { return *web_; }
  // Rendering exists only when a front end attached one (window or headless canvas).
  Renderer* renderer() { return renderer_.get(); }
  void setRenderer(std::unique_ptr<Renderer> renderer);

 private:
  friend class Node;
  friend class Component;
  friend class Lifecycle;
  friend class SceneLoad;
  // Counts the passes that run hooks (a frame, an activation); unloads wait while any is open.
  struct HookPass {
    explicit HookPass(Engine& engine) : engine_(engine) { ++engine_.hookPasses_; }
    ~HookPass() { --engine_.hookPasses_; }
    Engine& engine_;
  };
  void unloadSceneNow(Scene& scene);
  void runFixedSteps();
  void runUpdates(bool paused);
  void runLateUpdates(bool paused);
  void flushDestroys();
  // Latches this frame's pause from the reasons and the ad system; true when it is paused.
  bool latchPause();
  // pausedOnly: only the components of nodes that run while paused.
  template <class Fn>
  void forEachActiveComponent(Fn&& fn, bool pausedOnly = false);

  Time time_;
  unsigned pauseReasons_ = 0;
  double fixedAccumulator_ = 0;
  Camera camera_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Scene>> unloading_;  // their hooks run in the next destroy phase
  int hookPasses_ = 0;
  Scene* activeScene_ = nullptr;
  std::vector<NodeRef> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Component*> scratch_;
  std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;
  std::unique_ptr<TaskScheduler> tasks_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<HostBridge> host_;
  std::unique_ptr<AdSystem> ads_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<WebClient> web_;
  std::unique_ptr<Renderer> renderer_;
  Context* context_;
  Engine* previous_ = nullptr;  // the session's engine before this one
};

}  // namespace engine
