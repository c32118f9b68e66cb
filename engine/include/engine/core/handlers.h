// Running a component's named handler: what buttons, host messages and the runner's `call` do.
#pragma once

#include <string_view>

#include "engine/core/fields.h"

namespace engine {

class Engine;
class Node;
class Component;

// The handler `method` of `component`; false when it has none.
bool callHandler(Component& component, std::string_view method, const HandlerArgs& args);
// The first component of the node (of type `componentType`, or any when empty) with that handler.
// Missing node, component or handler: a warning line and false.
bool callHandler(Node* node, std::string_view componentType, std::string_view method, const HandlerArgs& args);
// Host messages name only the method: the first component of the node that has it.
bool callHandler(Node* node, std::string_view method, const HandlerArgs& args);
// A button binding: its resolved target, else its path looked up in the engine's scenes.
bool callHandler(Engine& engine, const Binding& binding);

}  // namespace engine
