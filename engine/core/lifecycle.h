// The lifecycle rules in one place: what runs when a subtree becomes active or inactive, when a
// component is added or switched, and when a node is finally destroyed.
#pragma once

namespace engine {

class Node;
class Component;

class Lifecycle {
 public:
  // The node's hierarchy state may have changed (own flag, new parent, scene activation).
  static void refresh(Node& node);
  static void componentAdded(Component& component);
  static void componentEnabledChanged(Component& component);
  // Disable and destroy hooks of the subtree, then the nodes are freed.
  static void finalize(Node& node);
  static void finalize(Component& component);

 private:
  static void activate(Node& root);
  static void deactivate(Node& root);
  static void disableComponent(Component& component);
};

}  // namespace engine
