// Activation order: depth first, parent before children, components in order. When a subtree
// becomes active every newly active node is marked first, then awake runs for components that
// never woke, then enable for each — so an enable hook can rely on its siblings having woken.
// Deactivation marks the subtree inactive first, then runs the disable hooks in the same order.
#include "engine/core/lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/tree_changes.h"
#include "engine/task/scheduler.h"

namespace engine {
namespace {

// Turns changes of a node's own flag, parent or scene into component hooks. refresh compares the
// wanted state with the stored one and calls activate or deactivate only when they differ. Both
// collect the nodes, set their flags and then run hooks through handles that are tested before
// use, because a hook may destroy components. awoken_ and enableHookRan_ record which hooks have
// run, which keeps each enable paired with one disable. The finalize methods run disable hooks,
// then destroy hooks, and free the object last.
bool parentActive(const Node& node) {
  if (node.parent()) return node.parent()->activeInHierarchy();
  return node.scene() && node.scene()->isActive();
}

// A node that is switched off ends the descent. With root on, its child A off and A's child B on,
// only root is collected.
void collectBecomingActive(Node& node, std::vector<Node*>& out) {
  if (!node.activeSelf() || node.activeInHierarchy()) return;
  out.push_back(&node);
  for (auto& child : node.children()) collectBecomingActive(*child, out);
}

void collectActive(Node& node, std::vector<Node*>& out) {
  if (!node.activeInHierarchy()) return;
  out.push_back(&node);
  for (auto& child : node.children()) collectActive(*child, out);
}

// Activation is ignored here because inactive nodes can hold components that woke earlier and
// still need their destroy hook.
void collectAll(Node& node, std::vector<Node*>& out) {
  out.push_back(&node);
  for (auto& child : node.children()) collectAll(*child, out);
}

// The list is fixed before any hook runs, so hooks can add or remove components without disturbing
// the walk.
std::vector<Ref<Component>> componentsOf(const std::vector<Node*>& nodes) {
  std::vector<Ref<Component>> out;
  for (Node* n : nodes)
    for (auto& c : n->components()) out.emplace_back(c.get());
  return out;
}

}  // namespace

void Lifecycle::refresh(Node& node) {
  Engine::HookPass pass(node.engine());
  bool shouldBeActive = node.activeSelf() && parentActive(node);
  if (shouldBeActive == node.activeInHierarchy()) return;
  if (shouldBeActive) activate(node);
  else deactivate(node);
}

void Lifecycle::activate(Node& root) {
  std::vector<Node*> nodes;
  collectBecomingActive(root, nodes);
  for (Node* n : nodes) n->activeInHierarchy_ = true;
  noteTreeChange();
  auto components = componentsOf(nodes);
  for (auto& ref : components) {
    Component* c = ref.get();
    // Tested anew for each component: an earlier awake may have destroyed this one, woken it or
    // switched its node off.
    if (!c || c->awoken_ || !c->node().activeInHierarchy()) continue;
    // Set before the call, so an activation started inside awake does not wake the component
    // twice.
    c->awoken_ = true;
    c->awake();
  }
  for (auto& ref : components) {
    Component* c = ref.get();
    if (!c || c->enableHookRan_ || !c->isActiveAndEnabled()) continue;
    c->enableHookRan_ = true;
    c->onEnable();
  }
}

void Lifecycle::deactivate(Node& root) {
  std::vector<Node*> nodes;
  collectActive(root, nodes);
  for (Node* n : nodes) n->activeInHierarchy_ = false;
  noteTreeChange();
  auto components = componentsOf(nodes);
  for (auto& ref : components)
    if (Component* c = ref.get()) disableComponent(*c);
}

void Lifecycle::disableComponent(Component& c) {
  // Tasks (not timed calls) end with their node's deactivation.
  c.engine().tasks().ownerDeactivated(c);
  // A component that was never enabled gets no disable hook.
  if (!c.enableHookRan_) return;
  c.enableHookRan_ = false;
  c.onDisable();
}

// On an inactive node nothing runs yet; activate wakes the component later.
void Lifecycle::componentAdded(Component& c) {
  if (!c.node().activeInHierarchy()) return;
  Engine::HookPass pass(c.engine());
  c.awoken_ = true;
  c.awake();
  // awake may have switched the component or its node, so the state is read again.
  if (c.isActiveAndEnabled() && !c.enableHookRan_) {
    c.enableHookRan_ = true;
    c.onEnable();
  }
}

// Unlike disableComponent, switching the flag off here leaves the component's tasks alone.
void Lifecycle::componentEnabledChanged(Component& c) {
  if (!c.node().activeInHierarchy()) return;
  Engine::HookPass pass(c.engine());
  if (c.enabled() && !c.enableHookRan_) {
    c.enableHookRan_ = true;
    c.onEnable();
  } else if (!c.enabled() && c.enableHookRan_) {
    c.enableHookRan_ = false;
    c.onDisable();
  }
}

void Lifecycle::finalize(Node& node) {
  Engine& engine = node.engine();
  Engine::HookPass pass(engine);
  // Hooks can free the node themselves, so this handle is checked before the node is touched
  // again.
  NodeRef self(&node);
  if (node.activeInHierarchy()) deactivate(node);
  if (!self) return;
  std::vector<Node*> nodes;
  collectAll(node, nodes);
  for (Node* n : nodes) n->destroyPending_ = true;
  auto components = componentsOf(nodes);
  for (auto& ref : components) {
    Component* c = ref.get();
    if (!c || !c->awoken_) continue;
    c->awoken_ = false;
    c->onDestroy();
  }
  if (!self) return;
  for (auto& ref : components)
    if (Component* c = ref.get()) engine.tasks().ownerDestroyed(*c);
  node.detachAndDelete();
}

void Lifecycle::finalize(Component& c) {
  Engine& engine = c.engine();
  Engine::HookPass pass(engine);
  Ref<Component> self(&c);
  disableComponent(c);
  if (!self) return;
  if (c.awoken_) {
    c.awoken_ = false;
    c.onDestroy();
  }
  if (!self) return;
  engine.tasks().ownerDestroyed(c);
  Node& node = c.node();
  auto& list = node.components_;
  // Looked up only now because the hooks may have changed the list. The erase frees the component,
  // so c must not be used afterwards.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
  noteTreeChange();
}

}  // namespace engine
