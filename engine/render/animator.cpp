// Animator state table and frame stepping.
#include "engine/render/animator.h"

#include <cmath>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tree_changes.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace engine {

// Steps a node's picture through the frames of named states. The declared fields turn into table
// entries on the first query or play, addState puts entries in directly, and play selects the
// current one by index. After that, update converts elapsed time into a frame number and copies
// that frame's PictureRef into the node's Sprite, or into its Image when there is no Sprite. Until
// a play has succeeded, update does nothing.
void Animator::describe(FieldVisitor& fields) {
  fields.field("states", states);
  fields.field("frames", frames);
  fields.field("fps", fps);
  fields.field("initialState", initialState);
}

Animator::State Animator::makeState(std::string name, const std::vector<std::string>& paths, float fps) {
  State state{std::move(name), {}, fps};
  for (const std::string& path : paths) state.pictures.push_back(PictureRef{path, nullptr});
  return state;
}

// The body runs once, so changes to the declared fields after that have no effect. The three lists
// are matched by index: a state without a frames entry gets no pictures, and one without an fps
// entry gets the default rate. Of two declared states with one name, the first is kept.
void Animator::buildFromFields() const {
  if (built_) return;
  built_ = true;
  std::vector<State> declared;
  for (size_t i = 0; i < states.size(); ++i) {
    std::vector<std::string> paths;
    if (i < frames.size()) {
      std::istringstream in(frames[i]);
      // Paths are split at whitespace, so "a b" is two frames.
      for (std::string path; in >> path;) paths.push_back(path);
    }
    State state = makeState(states[i], paths, i < fps.size() ? fps[i] : kDefaultFps);
    if (state.pictures.empty())
      log::warning("render.animator: state \"" + state.name + "\" on " + node().path() + " has no pictures");
    // Written as a negation so that NaN is caught along with zero and negative rates.
    if (!(state.fps > 0)) {
      log::warning("render.animator: state \"" + state.name + "\" on " + node().path() + " has fps " +
                   std::to_string(state.fps) + "; using " + std::to_string(int(kDefaultFps)));
      state.fps = kDefaultFps;
    }
    declared.push_back(std::move(state));
  }
  // States added in code before the fields were read win over declared ones of the same name.
  for (auto& state : declared)
    if (find(state.name) < 0) table_.push_back(std::move(state));
}

int Animator::find(const std::string& name) const {
  for (size_t i = 0; i < table_.size(); ++i)
    if (table_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::addState(const std::string& name, std::vector<std::string> pictures, float framesPerSecond) {
  State state = makeState(name, pictures, framesPerSecond > 0 ? framesPerSecond : kDefaultFps);
  const int at = find(name);
  // Replacing in place keeps the indices of the other states, and so currentIndex_, valid.
  if (at >= 0) table_[at] = std::move(state);
  else table_.push_back(std::move(state));
  floorKnown_ = false;  // the current state may have been replaced
}

bool Animator::hasState(const std::string& name) const {
  buildFromFields();
  return find(name) >= 0;
}

bool Animator::play(const std::string& name) {
  buildFromFields();
  const int at = find(name);
  if (at < 0) {
    log::warning("render.animator: no state \"" + name + "\" on " + node().path());
    return false;
  }
  current_ = name;
  currentIndex_ = at;
  elapsed_ = 0;
  shownFrame_ = 0;
  floorKnown_ = false;
  // A state without pictures still becomes current; the picture already on the node stays.
  if (!table_[at].pictures.empty()) show(0);
  return true;
}

void Animator::start() {
  // A play made before start has set current_, and the initial state must not override it.
  if (current_.empty() && !initialState.empty()) play(initialState);
}

void Animator::update() {
  if (currentIndex_ < 0) return;
  const State& state = table_[currentIndex_];
  if (state.pictures.size() < 2) return;
  elapsed_ += engine().time().deltaTime;
  // With 0.5 s elapsed at 12 fps this is 6, which is frame 2 of 4. Until it reaches 7 the next
  // line returns early.
  const double at = elapsed_ * state.fps;
  if (floorKnown_ && at >= floorSeen_ && at < floorSeen_ + 1) return;  // shownFrame_ is that floor's
  floorSeen_ = std::floor(at);
  floorKnown_ = true;
  auto frame = size_t(floorSeen_) % state.pictures.size();
  if (frame == shownFrame_) return;
  const size_t was = shownFrame_;
  shownFrame_ = frame;
  // What the renderer found for the frame going off is kept for the next time it comes round.
  if (const PictureRef* shown = target()) {
    PictureRef& kept = table_[currentIndex_].pictures[was];
    // The path check keeps a picture that other code put on the component from being stored under
    // this frame.
    if (!kept.cache && shown->cache && shown->path == kept.path) kept.cache = shown->cache;
  }
  show(frame);
}

PictureRef* Animator::target() {
  // A null result is remembered too, so a node with neither component is not searched on every
  // call.
  if (!targetKnown_ || targetSeen_ != treeChanges) {
    // Alive and on this node for as long as the tree's change count stands still.
    targetPicture_ = nullptr;
    if (auto* sprite = node().getComponent<Sprite>()) targetPicture_ = &sprite->picture;
    else if (auto* image = node().getComponent<Image>()) targetPicture_ = &image->picture;
    targetSeen_ = treeChanges;
    targetKnown_ = true;
  }
  return targetPicture_;
}

void Animator::show(size_t frame) {
  if (PictureRef* shown = target()) *shown = table_[currentIndex_].pictures[frame];
}

}  // namespace engine
