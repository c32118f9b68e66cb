// Hit testing interface rectangles against the pointer in world space.
#include "engine/input/hit_test.h"

#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/input/pointer_events.h"
#include "engine/render/rect_mask.h"

namespace engine {
namespace {

bool catchesPointer(const Node& node) {
  for (const auto& component : node.components())
    if (component->isActiveAndEnabled() && component->receivesPointer()) return true;
  return false;
}

bool handlesPointer(const Node& node) {
  for (const auto& component : node.components())
    if (component->isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(component.get()))
      return true;
  return false;
}

// The walk runs over the whole tree every frame the pointer is known: a cast per component was a
// tenth of a busy frame. RectMask is final, so its exact type decides.
const RectMask* maskOf(const Node& node) {
  for (const auto& component : node.components()) {
    // Named first: clang warns of typeid over an expression with effects (the smart pointer's *).
    const Component& c = *component;
    if (typeid(c) == typeid(RectMask)) return static_cast<const RectMask*>(&c);
  }
  return nullptr;
}

Node* topmostIn(Node& node, Vec2 world) {
  if (!node.activeInHierarchy()) return nullptr;
  // Nothing of a masked subtree is hit outside its mask, as nothing of it is drawn there.
  if (const RectMask* mask = maskOf(node); mask && mask->enabled() && !rectContains(node, world)) return nullptr;
  const auto& children = node.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Node* hit = topmostIn(**it, world)) return hit;
  return catchesPointer(node) && rectContains(node, world) ? &node : nullptr;
}

}  // namespace

bool rectContains(const Node& node, Vec2 world) {
  if (!node.hasRect()) return false;
  Affine matrix = node.worldMatrix();
  // A node squashed to nothing has no area to hit (and no inverse to map through).
  if (std::fabs(matrix.a * matrix.d - matrix.b * matrix.c) < 1e-12f) return false;
  Vec2 local = matrix.inverse().apply(world);
  Vec2 lo = node.rectMin(), hi = node.rectMax();
  return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

Node* topmostPointerNode(const Engine& engine, Vec2 world) {
  const auto& scenes = engine.scenes();
  for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
    if (!(*scene)->isActive()) continue;  // still loading in the background
    const auto& roots = (*scene)->roots();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
      if (Node* hit = topmostIn(**root, world)) return hit;
  }
  return nullptr;
}

Node* pointerEventTarget(Node* hit) {
  for (Node* node = hit; node; node = node->parent())
    if (handlesPointer(*node)) return node;
  return hit;
}

}  // namespace engine
