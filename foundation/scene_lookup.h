// Finding a collaborator: the component of a given type on the node at a scene path of the running
// game (the paths are in scene_names.h).
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

// The C on the node at `path` in the engine's scenes; nothing when the node is missing or carries
// no C.
template <class C>
C* componentAt(engine::Engine& engine, const char* path) {
  engine::Node* node = engine.find(path);
  return node ? node->getComponent<C>() : nullptr;
}

// The same, with a warning naming the caller when nothing is found; `what` names C in it.
template <class C>
C* componentAt(engine::Engine& engine, const char* path, const char* caller, const char* what = C::kTypeName) {
  C* found = componentAt<C>(engine, path);
  if (!found) engine::log::warning(std::string(caller) + ": no " + what + " on " + path);
  return found;
}
