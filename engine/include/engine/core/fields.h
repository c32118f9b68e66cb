// One declaration of a component's fields and handlers serves loading from template files,
// printing for inspection, copying when a live node is instantiated, and the runner's get/set/call.
#pragma once

#include <functional>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class Template;
class Picture;

// A template named by resource path ("prefab/node_tips"); loaded on first use, from the resources
// of the engine that asks.
struct TemplateRef {
  std::string path;
  std::shared_ptr<const Template> get(Engine& engine) const;  // nothing when the path does not exist
  mutable std::shared_ptr<const Template> cache;
};

// A picture named by resource path ("Img/node_piFuShangDian/0"); loaded on first use.
struct PictureRef {
  std::string path;
  std::shared_ptr<Picture> get() const;  // nothing when the path does not exist
  explicit operator bool() const { return !path.empty() && get() != nullptr; }
  bool operator==(const PictureRef& o) const { return path == o.path; }
  mutable std::shared_ptr<Picture> cache;
};

// What a button runs when clicked: a handler of a component on a node.
struct Binding {
  NodeRef target;           // resolved after the template is built
  std::string targetPath;   // as written in the file: relative to the template root, else a scene path
  std::string component;    // component type name, e.g. "node_ui"
  std::string method;       // handler name, e.g. "btn_kaiShiYouXi"
  std::vector<std::string> args;
};

// A field that holds one of a few named values (a body type, an alignment). Files and the runner
// use the names; the component keeps the value itself, so a name is checked once, when it is
// loaded, and never compared as text while the game runs.
struct ChoiceName {
  const char* name;
  int value;
};
struct Choice {
  int value = 0;
  const ChoiceName* names = nullptr;  // a value's first name is the one written out
  size_t count = 0;
  std::optional<int> parse(std::string_view name) const;
  const char* nameOf(int v) const;
  std::string expected() const;  // "one of \"a\", \"b\""
};

using HandlerArgs = std::vector<std::string>;
using Handler = std::function<void(const HandlerArgs&)>;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(const char* name, float& value) = 0;
  virtual void field(const char* name, double& value) = 0;
  virtual void field(const char* name, int& value) = 0;
  virtual void field(const char* name, bool& value) = 0;
  virtual void field(const char* name, std::string& value) = 0;
  virtual void field(const char* name, Vec2& value) = 0;
  virtual void field(const char* name, Vec3& value) = 0;
  virtual void field(const char* name, Color& value) = 0;
  virtual void field(const char* name, NodeRef& value) = 0;
  virtual void field(const char* name, TemplateRef& value) = 0;
  virtual void field(const char* name, PictureRef& value) = 0;
  virtual void field(const char* name, std::vector<Binding>& value) = 0;
  virtual void field(const char* name, std::vector<std::string>& value) = 0;
  virtual void field(const char* name, std::vector<float>& value) = 0;
  virtual void field(const char* name, std::vector<Vec2>& value) = 0;
  virtual void field(const char* name, std::vector<NodeRef>& value) = 0;
  virtual void field(const char* name, std::vector<PictureRef>& value) = 0;
  virtual void field(const char* name, Choice& value) = 0;
  // An enum field through its table of names.
  template <class E, size_t N>
  void field(const char* name, E& value, const ChoiceName (&names)[N]) {
    Choice choice{static_cast<int>(value), names, N};
    field(name, choice);
    value = static_cast<E>(choice.value);
  }
  // A handler that buttons and the runner can call by name. Visitors that only move data ignore it.
  virtual void handler(const char* name, Handler fn) { (void)name; (void)fn; }
};

}  // namespace engine
