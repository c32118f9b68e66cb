// A scene loaded in the background with its activation held back: progress goes from 0 to 0.9
// while the file is read and the nodes are built (inactive); allowActivation() lets it replace
// every other scene at the next frame's load phase, after which it is done.
// Scene file: {"name": "game1", "roots": [node, ...]} (nodes as in template.h).
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Scene;

class SceneLoad {
 public:
  SceneLoad(Engine& engine, std::string path);
  float progress() const { return progress_; }
  bool isDone() const { return state_ == State::Done; }
  bool failed() const { return state_ == State::Failed; }
  void allowActivation() { allowed_ = true; }
  Scene* scene() const { return scene_; }

  // Called by the engine once per frame.
  void advance();
  bool finished() const { return state_ == State::Done || state_ == State::Failed; }

 private:
  enum class State { Reading, Building, Waiting, Done, Failed };
  void activate();
  Engine& engine_;
  std::string path_;
  State state_ = State::Reading;
  float progress_ = 0;
  bool allowed_ = false;
  std::shared_ptr<const nlohmann::json> data_;
  Scene* scene_ = nullptr;
};

}  // namespace engine
