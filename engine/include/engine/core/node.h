// A node of the scene tree: name, parent and ordered children, activation, transform, interface
// rectangle, physics layer and components. Nodes are owned by their parent (or their scene);
// everything else refers to them through NodeRef, which turns to nothing once the node is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Scene;

// The interface rectangle. Anchor and pivot are fractions (0..1) of the parent's and the
// node's own rectangle; the anchored position is the pivot's offset from the anchor point.
struct RectTransform {
  Vec2 size{0, 0};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchor{0.5f, 0.5f};
};

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Engine& engine() const;
  Scene* scene() const { return scene_; }

  // Hierarchy
  Node* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Direct child by exact name, whatever its active state; nothing when there is none.
  Node* findChild(std::string_view name) const;
  // Walks "a/b/c" down from this node through children by name, whatever their active state.
  Node* findPath(std::string_view path) const;
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  // Moves this node under newParent (nullptr: a root of its scene). keepWorld keeps its world pose.
  void setParent(Node* newParent, bool keepWorld = false);
  bool isDescendantOf(const Node* ancestor) const;
  std::string path() const;  // "Canvas/node_ui/..." from the root

  // Activation
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Transform (local to the parent). Position z is depth; rotation is about z in degrees.
  Vec3 localPosition() const { return position_; }
  void setLocalPosition(Vec3 p) { position_ = p; transformChanged(); }
  void setLocalPosition(Vec2 p) { position_ = {p.x, p.y, position_.z}; transformChanged(); }
  float localRotation() const { return rotation_; }
  void setLocalRotation(float degrees) { rotation_ = degrees; transformChanged(); }
  Vec2 localScale() const { return scale_; }
  void setLocalScale(Vec2 s) { scale_ = s; transformChanged(); }
  Affine localMatrix() const;
  // Kept from the last time it was asked for until this node or one above it moves or is moved.
  Affine worldMatrix() const;
  // Counts the times the kept world matrix went stale, and every move of the node while it was:
  // one who remembers the count beside the matrix (or beside a clean parent and the node's own
  // place) knows, while the count stands still, that the matrix is the same (the physics world's
  // sync asks this of every body every step).
  uint64_t worldChanges() const { return worldChanges_; }
  Vec3 worldPosition() const;  // z is the sum of the depths up the tree
  void setWorldPosition(Vec3 p);
  void setWorldPosition(Vec2 p);
  float worldRotation() const;
  void setWorldRotation(float degrees);
  Vec2 worldScale() const;
  float worldScaleX() const;  // worldScale().x, to the bit, without the y
  Vec2 localToWorld(Vec2 local) const;
  Vec2 worldToLocal(Vec2 world) const;

  // Interface rectangle
  bool hasRect() const { return hasRect_; }
  RectTransform& rect() { hasRect_ = true; return rect_; }
  const RectTransform& rect() const { return rect_; }
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  // Local-space corners of the rectangle (min, max), pivot included.
  Vec2 rectMin() const;
  Vec2 rectMax() const;

  // Physics layer name ("Default" unless set).
  const std::string& layer() const { return layer_; }
  void setLayer(std::string layer) {
    layer_ = std::move(layer);
    ++layerEdits_;
  }
  // Counts layer changes on this thread's nodes: while it stands still, no node changed its layer.
  static uint64_t layerEdits() { return layerEdits_; }

  // Components
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* addComponent(std::unique_ptr<Component> component);
  template <class T>
  T* getComponent() const {
    for (auto& c : components_) {
      if constexpr (std::is_final_v<T>) {
        // A final type has no subtypes: the exact type answers it, for far less than a cast (a
        // bee asks whether what it hit has a RigidBody, past a stroke's hundred colliders).
        const Component& component = *c;
        if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get())) {
        return t;
      }
    }
    return nullptr;
  }
  Component* getComponent(std::string_view typeName) const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A node that goes on while the game is paused (the ad's own screen), with everything below it:
  // its components get updates and pointer events in paused frames.
  void setRunsWhilePaused(bool runs);
  // This node or one above it runs while paused.
  bool runsWhilePaused() const;

  // Queued to the end of the frame; twice is harmless.
  void destroy();
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Lifecycle;
  friend class Component;
  friend struct NodeInternals;
  // Removes this node from its parent or scene and frees it with its subtree.
  void detachAndDelete();
  void setSceneRecursive(Scene* scene);
  // A dirty node's descendants are all dirty too, so marking stops at the first one already dirty;
  // a change to a node already dirty still counts on it.
  void transformChanged() {
    if (!worldDirty_) markWorldDirty();
    else ++worldChanges_;
  }
  void markWorldDirty();
  std::string name_;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 position_{};
  float rotation_ = 0;
  Vec2 scale_{1, 1};
  mutable Affine world_{};
  mutable bool worldDirty_ = true;
  uint64_t worldChanges_ = 0;
  static inline thread_local uint64_t layerEdits_ = 0;
  RectTransform rect_{};
  bool hasRect_ = false;
  std::string layer_ = "Default";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool runsWhilePaused_ = false;
};

template <class T>
T* Node::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto& c : children_)
    if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void Node::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& c : children_) c->getComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
