// A template (or scene) is a JSON node tree. Node keys: "name", "active", "layer",
// "position" [x, y(, z)], "rotation" degrees, "scale" [x, y] or a number,
// "rect" {"size", "pivot", "anchor"}, "components" [{"type": T, field: value, ...}],
// "children" [...]; a child {"template": "prefab/x", ...} is that template, with any other keys
// given overriding its root (components of a type already there get their fields set).
// Node references in fields are paths relative to the template root ("." is the root itself);
// a path not found there is looked up in the running scenes when the copy is made.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Node;
class Scene;

class Template {
 public:
  Template(nlohmann::json root, std::string source);
  // Parses a file; a bad file gives nothing and a log line naming it.
  static std::shared_ptr<Template> load(const std::string& file, const std::string& source);
  // A template that copies a live subtree (its declared fields, not its runtime state).
  static Template fromNode(const Node& node);

  // Builds the copy under parent (nullptr: a root of the active scene). With active false the
  // copy's root is held inactive, so no hook of it runs until it is activated.
  Node* instantiate(Engine& engine, Node* parent, bool active) const;

  // Builds every root of a scene file into the scene (no hooks run: the scene is not active yet).
  static void buildScene(Engine& engine, const nlohmann::json& roots, const std::string& source, Scene& scene);

  const nlohmann::json& json() const { return root_; }
  const std::string& source() const { return source_; }

 private:
  nlohmann::json root_;
  std::string source_;
};

}  // namespace engine
