// Animator state table and frame stepping.
#include "engine/render/animator.h"

#include <cmath>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace engine {

void Animator::describe(FieldVisitor& fields) {
  fields.field("states", states);
  fields.field("frames", frames);
  fields.field("fps", fps);
  fields.field("initialState", initialState);
}

void Animator::buildFromFields() const {
  if (built_) return;
  built_ = true;
  std::vector<State> declared;
  for (size_t i = 0; i < states.size(); ++i) {
    State state{states[i], {}, i < fps.size() ? fps[i] : kDefaultFps};
    if (i < frames.size()) {
      std::istringstream in(frames[i]);
      for (std::string path; in >> path;) state.pictures.push_back(path);
    }
    if (state.pictures.empty())
      log::warning("render.animator: state \"" + state.name + "\" on " + node().path() + " has no pictures");
    if (!(state.fps > 0)) {
      log::warning("render.animator: state \"" + state.name + "\" on " + node().path() + " has fps " +
                   std::to_string(state.fps) + "; using " + std::to_string(int(kDefaultFps)));
      state.fps = kDefaultFps;
    }
    declared.push_back(std::move(state));
  }
  // States added in code before the fields were read win over declared ones of the same name.
  for (auto& state : declared)
    if (!find(state.name)) table_.push_back(std::move(state));
}

const Animator::State* Animator::find(const std::string& name) const {
  for (auto& state : table_)
    if (state.name == name) return &state;
  return nullptr;
}

void Animator::addState(const std::string& name, std::vector<std::string> pictures, float framesPerSecond) {
  State state{name, std::move(pictures), framesPerSecond > 0 ? framesPerSecond : kDefaultFps};
  for (auto& existing : table_)
    if (existing.name == name) {
      existing = std::move(state);
      return;
    }
  table_.push_back(std::move(state));
}

bool Animator::hasState(const std::string& name) const {
  buildFromFields();
  return find(name) != nullptr;
}

bool Animator::play(const std::string& name) {
  buildFromFields();
  const State* state = find(name);
  if (!state) {
    log::warning("render.animator: no state \"" + name + "\" on " + node().path());
    return false;
  }
  current_ = name;
  elapsed_ = 0;
  shownFrame_ = 0;
  if (!state->pictures.empty()) show(state->pictures.front());
  return true;
}

void Animator::start() {
  if (current_.empty() && !initialState.empty()) play(initialState);
}

void Animator::update() {
  const State* state = current_.empty() ? nullptr : find(current_);
  if (!state || state->pictures.size() < 2) return;
  elapsed_ += engine().time().deltaTime;
  auto frame = size_t(std::floor(elapsed_ * state->fps)) % state->pictures.size();
  if (frame == shownFrame_) return;
  shownFrame_ = frame;
  show(state->pictures[frame]);
}

void Animator::show(const std::string& picture) {
  if (auto* sprite = node().getComponent<Sprite>())
    sprite->setPicture(picture);
  else if (auto* image = node().getComponent<Image>())
    image->setPicture(picture);
}

}  // namespace engine
