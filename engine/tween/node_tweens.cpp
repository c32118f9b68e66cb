// Tweens of a node's transform. Each reads the node's value when the tween starts and writes
// through a Ref, so a node that goes mid-frame is simply left alone.
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

namespace engine {

using tween_detail::makeTrack;

// Each method wraps one transform property of a node in a getter and a setter that share a
// NodeRef, makes a track of them and passes it to add, which records the node as the tween's
// target and returns the handle. A null node gives a logged warning and an empty handle, on which
// chained options do nothing. The Z variants rewrite one component of a position and keep the
// others.
Tween TweenManager::moveLocal(Node* node, Vec3 to, double duration) {
  if (!node) return missing("tween.moveLocal");
  NodeRef ref(node);
  return add(node,
             makeTrack<Vec3>([ref] { return ref ? ref->localPosition() : Vec3{}; },
                             [ref](Vec3 p) {
                               if (Node* n = ref.get()) n->setLocalPosition(p);
                             },
                             to),
             duration);
}

Tween TweenManager::moveWorld(Node* node, Vec3 to, double duration) {
  if (!node) return missing("tween.moveWorld");
  NodeRef ref(node);
  return add(node,
             makeTrack<Vec3>([ref] { return ref ? ref->worldPosition() : Vec3{}; },
                             [ref](Vec3 p) {
                               // The ref is resolved at each write, since the node may be
                               // destroyed between two steps or by a callback earlier in the same
                               // one.
                               if (Node* n = ref.get()) n->setWorldPosition(p);
                             },
                             to),
             duration);
}

Tween TweenManager::moveLocalZ(Node* node, float z, double duration) {
  if (!node) return missing("tween.moveLocalZ");
  NodeRef ref(node);
  return add(node,
             makeTrack<float>([ref] { return ref ? ref->localPosition().z : 0.f; },
                              [ref](float v) {
                                if (Node* n = ref.get()) {
                                  // The position is read afresh at each write, so x and y set
                                  // meanwhile by other code survive. A node at (3, 4, 0) given z =
                                  // 2 goes to (3, 4, 2).
                                  Vec3 p = n->localPosition();
                                  p.z = v;
                                  n->setLocalPosition(p);
                                }
                              },
                              z),
             duration);
}

Tween TweenManager::moveWorldZ(Node* node, float z, double duration) {
  if (!node) return missing("tween.moveWorldZ");
  NodeRef ref(node);
  return add(node,
             makeTrack<float>([ref] { return ref ? ref->worldPosition().z : 0.f; },
                              [ref](float v) {
                                if (Node* n = ref.get()) {
                                  // Read and written in the same space: mixing local and world
                                  // values here would move the node sideways under a displaced
                                  // parent.
                                  Vec3 p = n->worldPosition();
                                  p.z = v;
                                  n->setWorldPosition(p);
                                }
                              },
                              z),
             duration);
}

Tween TweenManager::scaleTo(Node* node, Vec2 to, double duration) {
  if (!node) return missing("tween.scaleTo");
  // Should the node be gone when the getter runs, it yields a scale of 1, 1, but the setter then
  // finds no node to write it to.
  NodeRef ref(node);
  return add(node,
             makeTrack<Vec2>([ref] { return ref ? ref->localScale() : Vec2{1, 1}; },
                             [ref](Vec2 s) {
                               if (Node* n = ref.get()) n->setLocalScale(s);
                             },
                             to),
             duration);
}

// The null check is left to the Vec2 overload.
Tween TweenManager::scaleTo(Node* node, float to, double duration) { return scaleTo(node, Vec2{to, to}, duration); }

// Nothing here reduces the angle to a single turn: a target of 720 is handed to the track as 720.
Tween TweenManager::rotateTo(Node* node, float degrees, double duration) {
  if (!node) return missing("tween.rotateTo");
  NodeRef ref(node);
  return add(node,
             makeTrack<float>([ref] { return ref ? ref->localRotation() : 0.f; },
                              [ref](float r) {
                                if (Node* n = ref.get()) n->setLocalRotation(r);
                              },
                              degrees),
             duration);
}

}  // namespace engine
