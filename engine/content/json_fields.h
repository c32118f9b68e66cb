// Field visitors between components and JSON: the loader used by templates and the runner's
// `set`, and the writer used for printing, the runner's `get` and copying live nodes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/field_access.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

class Node;

// Node references read from a file are resolved once the whole tree exists.
struct PendingReference {
  NodeRef* slot = nullptr;
  std::string path;
  std::string where;  // "file: node: Component.field" for the log
};

struct LoadContext {
  std::string source;    // file or resource path, for log lines
  std::string nodePath;  // inside the template
  std::vector<PendingReference>* pending = nullptr;  // nullptr: resolve now against the scenes
  Node* root = nullptr;  // relative paths start here
  Engine* engine = nullptr;  // whose scenes other paths are looked up in (none: relative paths only)
};

// One value that could not be loaded: where it is ("Probe.points[2]") and what was wrong with it.
struct FieldError {
  std::string path;
  std::string message;  // "expected [x, y], got [1,2,3]"
  std::string text() const { return path + ": " + message; }
};

struct LoadStatus {
  std::vector<FieldError> errors;
  bool ok() const { return errors.empty(); }
};

// Reads the fields named in `data` into the component. A field whose value has the wrong shape
// keeps the value it had and is reported in the status; the caller decides whether to log it.
LoadStatus loadFields(Component& component, const nlohmann::json& data, const LoadContext& context);

enum class RefStyle { Path, Identity };
// All declared fields as JSON. Path style writes node references as paths (relative to `root`
// when inside it); identity style keeps references to nodes outside `root` pointing at them.
nlohmann::json writeFields(Component& component, const Node* root, RefStyle style);

// Resolves a reference path relative to root ("." is root), else through the engine's scenes.
Node* resolveReference(Engine* engine, Node* root, const std::string& path);
// The path of target relative to root when inside it, else its full scene path.
std::string referencePath(const Node* root, const Node* target);

}  // namespace engine
