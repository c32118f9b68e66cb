// Node hierarchy, transforms and component ownership.
#include "engine/core/check.h"
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/tree_changes.h"

namespace engine {

// Keeps the node tree, its transforms and its components. Each node is owned by its parent's
// children_ or, without a parent, by the scene's roots_, so moving or deleting one means taking it
// out of the right list. World matrices are computed on demand from the parent chain and cached
// until a transform change marks the subtree dirty. Changes to structure call noteTreeChange, and
// those that affect activation go on to Lifecycle, which runs the component hooks.
Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children and components go first, so their handles die before this node's.
  children_.clear();
  // Components are still destroyed while this node's other members exist.
  components_.clear();
}

Engine& Node::engine() const {
  ENGINE_EXPECT(scene_, "a node's engine asked before the node is in a scene");
  return scene_->engine();
}

Node* Node::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Walks down one name at a time, so "a/b" finds child a and then its child b. An empty part fails
// the whole search, which rules out "", "/a", "a//b" and "a/".
Node* Node::findPath(std::string_view path) const {
  const Node* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty()) return nullptr;
    at = at->findChild(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(at);
}

// A node without a parent is looked up in the scene's roots, so it must already be in a scene.
size_t Node::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void Node::setSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  size_t from = siblingIndex();
  // The index counts positions after the node is taken out, and too large a value means last.
  // Moving A to 1 in A, B, C gives B, A, C.
  index = std::min(index, list.size() - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
  noteTreeChange();
}

void Node::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

void Node::setRunsWhilePaused(bool runs) {
  if (runsWhilePaused_ == runs) return;
  runsWhilePaused_ = runs;
  noteTreeChange();
}

// The flag is inherited: one ancestor that has it is enough.
bool Node::runsWhilePaused() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->runsWhilePaused_) return true;
  return false;
}

bool Node::isDescendantOf(const Node* ancestor) const {
  for (const Node* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

std::string Node::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Node::setParent(Node* newParent, bool keepWorld) {
  // Moving a node under itself or its own descendant would cut a loop off from the tree, so such
  // calls do nothing.
  if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(this))) return;
  ENGINE_EXPECT(!newParent || newParent->scene_ == scene_, "setParent across scenes");
  // Read before the move, because these values are worked out through the old parent.
  Vec3 worldPos = worldPosition();
  float worldRot = worldRotation();
  Vec2 worldScl = worldScale();
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  // Ownership is held here between the two lists; erasing the entry while it still owned the node
  // would free it.
  std::unique_ptr<Node> self = std::move(*it);
  from.erase(it);
  Scene* targetScene = scene_;
  parent_ = newParent;
  (newParent ? newParent->children_ : targetScene->roots_).push_back(std::move(self));
  setSceneRecursive(targetScene);
  noteTreeChange();
  transformChanged();
  if (keepWorld) {
    Vec2 parentScale = parent_ ? parent_->worldScale() : Vec2{1, 1};
    setWorldPosition(worldPos);
    setWorldRotation(worldRot);
    // Undoes the new parent's scale: a world scale of 6 under a parent of 2 becomes 3. A parent
    // scale of zero gives 0 in place of a division by zero.
    scale_ = {parentScale.x != 0 ? worldScl.x / parentScale.x : 0, parentScale.y != 0 ? worldScl.y / parentScale.y : 0};
    transformChanged();
  }
  // Comes last because it can run hooks, which then see the finished tree and transform.
  Lifecycle::refresh(*this);
}

void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Lifecycle::refresh(*this);
}

Affine Node::localMatrix() const { return Affine::trs(position_.xy(), rotation_, scale_); }

Affine Node::worldMatrix() const {
  // Asking the parent refreshes its own cache first, so a dirty chain is rebuilt from the top
  // down.
  if (worldDirty_) {
    world_ = parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
    worldDirty_ = false;
  }
  return world_;
}

// Descendants must be told too, since their cached matrices include this node's.
void Node::markWorldDirty() {
  worldDirty_ = true;
  ++worldChanges_;
  for (auto& c : children_) c->transformChanged();
}

Vec3 Node::worldPosition() const {
  Affine m = worldMatrix();
  float z = 0;
  // The matrix is flat, so depth is summed separately along the parent chain.
  for (const Node* n = this; n; n = n->parent_) z += n->position_.z;
  return {m.tx, m.ty, z};
}

void Node::setWorldPosition(Vec3 p) {
  float parentZ = 0;
  for (const Node* n = parent_; n; n = n->parent_) parentZ += n->position_.z;
  setWorldPosition(p.xy());
  // Depth is not part of the cached matrix, so writing it after the x and y update leaves that
  // cache valid.
  position_.z = p.z - parentZ;
}

void Node::setWorldPosition(Vec2 p) {
  Vec2 local = parent_ ? parent_->worldToLocal(p) : p;
  position_.x = local.x;
  position_.y = local.y;
  transformChanged();
}

float Node::worldRotation() const {
  float r = rotation_;
  for (const Node* p = parent_; p; p = p->parent_) r += p->rotation_;
  return r;
}

void Node::setWorldRotation(float degrees) {
  float parentRot = 0;
  for (const Node* p = parent_; p; p = p->parent_) parentRot += p->rotation_;
  rotation_ = degrees - parentRot;
  transformChanged();
}

// Multiplies the scales along the chain axis by axis; rotation plays no part.
Vec2 Node::worldScale() const {
  Vec2 s = scale_;
  for (const Node* p = parent_; p; p = p->parent_) s = {s.x * p->scale_.x, s.y * p->scale_.y};
  return s;
}

float Node::worldScaleX() const {
  float x = scale_.x;
  for (const Node* p = parent_; p; p = p->parent_) x = x * p->scale_.x;
  return x;
}

Vec2 Node::localToWorld(Vec2 local) const { return worldMatrix().apply(local); }
Vec2 Node::worldToLocal(Vec2 world) const { return worldMatrix().inverse().apply(world); }

namespace {
// Distance from the parent's pivot to this node's anchor. For a 200 by 100 parent with pivot (0.5,
// 0.5), anchor (1, 0) gives (100, -50). Without a parent that has a rect it is zero.
Vec2 anchorOffset(const Node& node) {
  const Node* parent = node.parent();
  if (!parent || !parent->hasRect()) return {0, 0};
  const RectTransform& pr = parent->rect();
  Vec2 a = node.rect().anchor;
  return {(a.x - pr.pivot.x) * pr.size.x, (a.y - pr.pivot.y) * pr.size.y};
}
}  // namespace

Vec2 Node::anchoredPosition() const { return position_.xy() - anchorOffset(*this); }
void Node::setAnchoredPosition(Vec2 p) { setLocalPosition(p + anchorOffset(*this)); }

// Corners are relative to the pivot: a width of 80 with pivot x 0.25 runs from -20 to 60.
Vec2 Node::rectMin() const { return {-rect_.pivot.x * rect_.size.x, -rect_.pivot.y * rect_.size.y}; }
Vec2 Node::rectMax() const {
  return {(1 - rect_.pivot.x) * rect_.size.x, (1 - rect_.pivot.y) * rect_.size.y};
}

Component* Node::addComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->node_ = this;
  components_.push_back(std::move(component));
  noteTreeChange();
  // The owner and the list entry are set before this, because awake and onEnable may run inside
  // the call.
  Lifecycle::componentAdded(*c);
  return c;
}

Component* Node::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (typeName == c->typeName()) return c.get();
  return nullptr;
}

void Node::destroy() { engine().destroy(this); }

void Node::detachAndDelete() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  // Keeps the node alive until the list entry is gone and the change is noted; it is freed when
  // the function returns.
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  noteTreeChange();
}

}  // namespace engine
