// The steps of a held-back scene load.
#include "engine/content/scene_load.h"

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"

namespace engine {

// Carries a scene load forward one advance() at a time: the document is read, the tree is built
// into a scene that is still off, and activation swaps it in for the others. Building falls
// through to Waiting, so a load already allowed activates in the same call. A bad document ends in
// Failed before a scene is created.
SceneLoad::SceneLoad(Engine& engine, std::string path) : engine_(engine), path_(std::move(path)) {}

void SceneLoad::advance() {
  switch (state_) {
    case State::Reading: {
      auto data = engine_.resources().loadDocument(path_);
      if (!data || !data->is_object() || !data->contains("roots") || !data->at("roots").is_array()) {
        log::warning("scene.load: \"" + path_ + "\" is missing or has no \"roots\" list");
        state_ = State::Failed;
        return;
      }
      data_ = std::move(data);
      progress_ = 0.45f;
      state_ = State::Building;
      return;
    }
    case State::Building: {
      std::string name = path_;
      if (auto it = data_->find("name"); it != data_->end()) {
        if (it->is_string()) name = it->get<std::string>();
        else log::warning("scene.load: \"" + path_ + "\": name: expected a text; named by its path");
      }
      scene_ = &engine_.createScene(name);
      // Off before the first root is attached; activate() switches it on just before refreshing
      // the roots.
      scene_->active_ = false;
      Template::buildScene(engine_, data_->at("roots"), path_, *scene_);
      data_.reset();
      progress_ = 0.9f;
      state_ = State::Waiting;
      [[fallthrough]];
    }
    case State::Waiting:
      if (allowed_) activate();
      return;
    case State::Done:
    case State::Failed:
      return;
  }
}

void SceneLoad::activate() {
  // Copy the list: unloading removes scenes from it.
  std::vector<Scene*> others;
  for (auto& s : engine_.scenes())
    if (s.get() != scene_) others.push_back(s.get());
  // The engine runs this itself, between hooks: the old scenes go now, before the new one wakes.
  for (Scene* s : others) engine_.unloadSceneNow(*s);
  scene_->active_ = true;
  // Set after the unloading, because unloadSceneNow() picks a new active scene itself whenever the
  // active one goes.
  engine_.setActiveScene(*scene_);
  // Held as refs, since refreshing one root can run code that removes another; an emptied ref is
  // skipped.
  std::vector<NodeRef> roots;
  for (auto& r : scene_->roots()) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (Node* n = r.get()) Lifecycle::refresh(*n);
  progress_ = 1.0f;
  state_ = State::Done;
}

}  // namespace engine
