// Finding a named handler through the component's one declaration of fields and handlers.
#include "engine/core/handlers.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Visits only handlers; every field is ignored.
class HandlerFinder : public FieldVisitor {
 public:
  // The name is held as a view, so the finder must not outlive the caller's string; findHandler
  // uses it for one describe call only.
  explicit HandlerFinder(std::string_view name) : name_(name) {}
  Handler found;
  void handler(const char* name, Handler fn) override {
    // The first handler declared under a name wins, since later ones find the slot filled.
    if (!found && name_ == name) found = std::move(fn);
  }
  void field(const char*, float&) override {}
  void field(const char*, double&) override {}
  void field(const char*, int&) override {}
  void field(const char*, bool&) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, Vec2&) override {}
  void field(const char*, Vec3&) override {}
  void field(const char*, Color&) override {}
  void field(const char*, NodeRef&) override {}
  void field(const char*, TemplateRef&) override {}
  void field(const char*, PictureRef&) override {}
  void field(const char*, std::vector<Binding>&) override {}
  void field(const char*, std::vector<std::string>&) override {}
  void field(const char*, std::vector<float>&) override {}
  void field(const char*, std::vector<Vec2>&) override {}
  void field(const char*, std::vector<NodeRef>&) override {}
  void field(const char*, std::vector<PictureRef>&) override {}
  void field(const char*, Choice&) override {}

 private:
  std::string_view name_;
};

// The component presents its declaration to the finder. The result is an empty Handler when no
// name matches, so callers test it before calling.
Handler findHandler(Component& component, std::string_view method) {
  HandlerFinder finder(method);
  component.describe(finder);
  return finder.found;
}

}  // namespace

// A missing handler gives false without a log line, unlike the overloads that take a node.
bool callHandler(Component& component, std::string_view method, const HandlerArgs& args) {
  Handler fn = findHandler(component, method);
  if (!fn) return false;
  fn(args);
  return true;
}

// An empty componentType matches every component. With a type given, the search continues past a
// matching component that lacks the handler, so the first one that has it is called.
bool callHandler(Node* node, std::string_view componentType, std::string_view method, const HandlerArgs& args) {
  if (!node) {
    log::warning("handler.call: no node for " + std::string(componentType) + "." + std::string(method));
    return false;
  }
  for (auto& c : node->components()) {
    if (!componentType.empty() && componentType != c->typeName()) continue;
    if (Handler fn = findHandler(*c, method)) {
      fn(args);
      // Returning at once ends the walk, so a handler that changes the node's component list does
      // not disturb the loop.
      return true;
    }
  }
  log::warning("handler.call: " + node->path() + " has no handler " +
               (componentType.empty() ? std::string() : std::string(componentType) + ".") + std::string(method));
  return false;
}

bool callHandler(Node* node, std::string_view method, const HandlerArgs& args) {
  return callHandler(node, std::string_view{}, method, args);
}

// The direct handle is tried first and the path is the fallback. A node found by path is not
// stored in the binding, so the next call looks it up again.
bool callHandler(Engine& engine, const Binding& binding) {
  Node* target = binding.target.get();
  if (!target && !binding.targetPath.empty()) target = engine.find(binding.targetPath);
  if (!target) {
    log::warning("handler.call: binding target not found: \"" + binding.targetPath + "\"");
    return false;
  }
  return callHandler(target, binding.component, binding.method, binding.args);
}

}  // namespace engine
