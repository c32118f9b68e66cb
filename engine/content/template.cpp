// Building node trees from template JSON, and the JSON of a live subtree.
#include "engine/content/template.h"

#include <fstream>
#include <sstream>

#include "engine/content/json_fields.h"
#include "engine/content/json_read.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine {

// Assembles detached trees without running hooks; the finished tree is attached in one step.
struct NodeInternals {
  // Changes the flag alone, with no Lifecycle call, so a tree can be switched off before it is
  // attached and refreshed.
  static void setActiveFlag(Node& node, bool active) { node.activeSelf_ = active; }
  // The pointer returned stays good when more components are added: the vector moves the owning
  // pointers, not the components.
  static Component* attachComponent(Node& node, std::unique_ptr<Component> c) {
    c->node_ = &node;
    node.components_.push_back(std::move(c));
    return node.components_.back().get();
  }
  static void attachChild(Node& parent, std::unique_ptr<Node> child) {
    child->parent_ = &parent;
    child->transformChanged();
    parent.children_.push_back(std::move(child));
  }
  static void addSceneRoot(Scene& scene, std::unique_ptr<Node> root) {
    root->setSceneRecursive(&scene);
    scene.roots_.push_back(std::move(root));
  }
  // A null parent makes the tree a root of the active scene. The scene is set on the whole
  // subtree, but waking it is left to the caller's Lifecycle::refresh().
  static Node* attachRoot(Engine& engine, Node* parent, std::unique_ptr<Node> built) {
    Node* root = built.get();
    Scene* scene = parent ? parent->scene() : &engine.activeScene();
    root->parent_ = parent;
    root->transformChanged();
    if (parent) parent->children_.push_back(std::move(built));
    else scene->roots_.push_back(std::move(built));
    root->setSceneRecursive(scene);
    return root;
  }
};

namespace {

using nlohmann::json;
// Child levels and template references both add one, counting from 0 at the root: a node at depth
// 32 is built, one at 33 is skipped. This is what ends a template that refers to itself.
constexpr int kMaxTemplateDepth = 32;

// The state of one build. References wait in pending until the nodes they name exist. Each nested
// template gets a Build of its own, so its paths are tried inside its own tree first.
struct Build {
  Engine& engine;
  std::string source;
  std::vector<PendingReference> pending;
  Node* root = nullptr;
  Scene* scene = nullptr;  // set when a whole scene is built: paths start with a root's name
};

void warn(const Build& b, const std::string& where, const std::string& what) {
  log::warning("template.load: " + b.source + ": " + where + ": " + what);
}

// A node's name for log lines before it is built; its "name" key is checked where it is applied.
std::string nameOf(const json& data, const std::string& otherwise) {
  if (!data.is_object()) return otherwise;
  auto it = data.find("name");
  return it != data.end() && it->is_string() ? it->get<std::string>() : otherwise;
}

// An absent key leaves the node as it is, and a malformed one is logged and does the same.
// Template references rely on this: if the inner root has a layer and a position and the outer
// node gives only a position, the inner layer stays.
void applyNodeKeys(Build& b, Node& node, const json& data, const std::string& where) {
  if (auto it = data.find("name"); it != data.end()) {
    if (auto name = json_read::text(*it)) node.setName(*name);
    else warn(b, where, "name: expected a text, got " + json_read::shown(*it));
  }
  if (auto it = data.find("layer"); it != data.end()) {
    if (auto layer = json_read::text(*it)) node.setLayer(*layer);
    else warn(b, where, "layer: expected a text");
  }
  if (auto it = data.find("position"); it != data.end()) {
    if (auto p = json_read::vec3(*it)) node.setLocalPosition(*p);
    else warn(b, where, "position: expected [x, y] or [x, y, z]");
  }
  if (auto it = data.find("rotation"); it != data.end()) {
    if (auto degrees = json_read::single(*it)) node.setLocalRotation(*degrees);
    else warn(b, where, "rotation: expected degrees");
  }
  if (auto it = data.find("scale"); it != data.end()) {
    // A single number scales both axes, so 2 becomes (2, 2). Of a list only the first two values
    // reach the node.
    if (auto s = json_read::single(*it)) node.setLocalScale({*s, *s});
    else if (auto v = json_read::floats<3>(*it, 2, {1, 1, 1})) node.setLocalScale({(*v)[0], (*v)[1]});
    else warn(b, where, "scale: expected a number or [x, y]");
  }
  if (auto it = data.find("rect"); it != data.end()) {
    if (!it->is_object()) {
      warn(b, where, "rect: expected {\"size\", \"pivot\", \"anchor\"}");
    } else {
      RectTransform& r = node.rect();
      struct Part {
        const char* key;
        Vec2* target;
        const char* expected;
      } parts[] = {{"size", &r.size, "[w, h]"}, {"pivot", &r.pivot, "[x, y]"}, {"anchor", &r.anchor, "[x, y]"}};
      // Parts are independent: {"size": [100, 40]} sets the size and leaves pivot and anchor
      // alone.
      for (const Part& part : parts) {
        auto f = it->find(part.key);
        if (f == it->end()) continue;
        if (auto v = json_read::vec2(*f)) *part.target = *v;
        else warn(b, where, std::string("rect.") + part.key + ": expected " + part.expected);
      }
    }
  }
  if (auto it = data.find("active"); it != data.end()) {
    if (it->is_boolean()) NodeInternals::setActiveFlag(node, it->get<bool>());
    else warn(b, where, "active: expected true or false");
  }
}

// Declared ahead because addChildren() and buildNode() call each other.
std::unique_ptr<Node> buildNode(Build& b, const json& data, const std::string& where, int depth);

void addComponents(Build& b, Node& node, const json& list, const std::string& where) {
  if (!list.is_array()) return warn(b, where, "components: expected a list");
  for (auto& entry : list) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      warn(b, where, "a component without \"type\" is skipped");
      continue;
    }
    std::string type = entry["type"].get<std::string>();
    // A component of this type may already be there, brought by an inner template; its fields are
    // then written over instead of a second one being added. Two entries of the same type in one
    // list therefore end up in one component.
    Component* component = node.getComponent(type);
    if (!component) {
      auto made = ComponentRegistry::instance().create(type);
      if (!made) {
        warn(b, where, "unknown component type \"" + type + "\" is skipped");
        continue;
      }
      component = NodeInternals::attachComponent(node, std::move(made));
    }
    // This node's children are not built yet, so references go to b.pending and are settled later.
    LoadContext ctx{b.source, where, &b.pending, nullptr, &b.engine};
    for (const FieldError& error : loadFields(*component, entry, ctx).errors) warn(b, where, error.text());
  }
}

// Each child is complete with its own subtree before it is attached. One that cannot be built is
// left out and its siblings go on. Children listed beside a "template" key come after those the
// template brought.
void addChildren(Build& b, Node& node, const json& list, const std::string& where, int depth) {
  if (!list.is_array()) return warn(b, where, "children: expected a list");
  for (auto& entry : list) {
    auto child = buildNode(b, entry, where + "/" + nameOf(entry, "?"), depth + 1);
    if (!child) continue;
    NodeInternals::attachChild(node, std::move(child));
  }
}

// Returns a detached tree, or null after logging why. With a "template" key the inner template's
// tree is the starting point; otherwise an empty node is.
std::unique_ptr<Node> buildNode(Build& b, const json& data, const std::string& where, int depth) {
  if (!data.is_object()) {
    warn(b, where, "expected a node object; skipped");
    return nullptr;
  }
  if (depth > kMaxTemplateDepth) {
    warn(b, where, "templates nested too deep (a template that contains itself?); skipped");
    return nullptr;
  }
  std::unique_ptr<Node> node;
  if (auto it = data.find("template"); it != data.end()) {
    std::shared_ptr<const Template> inner;
    // A value that is not a text leaves inner null and ends in the same warning as a template that
    // cannot be loaded.
    if (it->is_string()) inner = b.engine.resources().loadTemplate(it->get<std::string>());
    if (!inner) {
      warn(b, where, "template " + it->dump() + " not found; skipped");
      return nullptr;
    }
    // Carries the inner source, so warnings from inside name the inner template.
    Build innerBuild{b.engine, inner->source(), {}, nullptr};
    node = buildNode(innerBuild, inner->json(), nameOf(inner->json(), "?"), depth + 1);
    if (!node) return nullptr;
    // References inside the inner template are relative to its own root.
    for (auto& p : innerBuild.pending) {
      Node* target = p.path == "." ? node.get() : node->findPath(p.path);
      // A path the inner tree does not hold moves to the outer list, where it is tried again once
      // the larger tree is complete.
      if (target) *p.slot = NodeRef(target);
      else b.pending.push_back(p);
    }
  } else {
    node = std::make_unique<Node>();
  }
  // From here the outer node's keys, components and children are laid over the inner root. Its own
  // references were looked up before this, against the inner tree alone.
  applyNodeKeys(b, *node, data, where);
  if (auto it = data.find("components"); it != data.end()) addComponents(b, *node, *it, where);
  if (auto it = data.find("children"); it != data.end()) addChildren(b, *node, *it, where, depth);
  return node;
}

// For "Menu/Button" the root "Menu" is found first and "Button" is looked up below it; "Menu"
// alone gives the root. Inactive roots count too, as a scene may still be off while it is built.
Node* resolveInScene(const Scene& scene, const std::string& path) {
  size_t slash = path.find('/');
  Node* root = scene.findRoot(path.substr(0, slash), false);
  if (!root || slash == std::string::npos) return root;
  return root->findPath(path.substr(slash + 1));
}

// Must run after the whole tree is attached, so that a reference can name a node built later than
// its owner. A scene's roots are tried first, then resolveReference(). A path found by neither
// leaves an empty reference and a warning.
void resolvePending(Build& b) {
  for (auto& p : b.pending) {
    Node* target = b.scene ? resolveInScene(*b.scene, p.path) : nullptr;
    if (!target) target = resolveReference(&b.engine, b.root, p.path);
    *p.slot = NodeRef(target);
    if (!target) log::warning("template.load: " + p.where + ": node \"" + p.path + "\" not found");
  }
}

// Writes the keys that buildNode() reads. Nested templates come out expanded, as no "template" key
// is written. The copy's root is passed down unchanged for writing references at every depth.
json nodeToJson(const Node& node, const Node& root) {
  json out = json::object();
  out["name"] = node.name();
  // The node's own flag: one that is off only because of an ancestor is copied as on.
  out["active"] = node.activeSelf();
  out["layer"] = node.layer();
  Vec3 p = node.localPosition();
  out["position"] = {p.x, p.y, p.z};
  out["rotation"] = node.localRotation();
  out["scale"] = {node.localScale().x, node.localScale().y};
  if (node.hasRect()) {
    const RectTransform& r = node.rect();
    out["rect"] = {{"size", {r.size.x, r.size.y}}, {"pivot", {r.pivot.x, r.pivot.y}}, {"anchor", {r.anchor.x, r.anchor.y}}};
  }
  json components = json::array();
  for (auto& c : node.components()) {
    json fields = writeFields(*c, &root, RefStyle::Identity);
    fields["type"] = c->typeName();
    components.push_back(std::move(fields));
  }
  out["components"] = std::move(components);
  json children = json::array();
  for (auto& c : node.children()) children.push_back(nodeToJson(*c, root));
  out["children"] = std::move(children);
  return out;
}

}  // namespace

Template::Template(nlohmann::json root, std::string source) : root_(std::move(root)), source_(std::move(source)) {}

std::shared_ptr<Template> Template::load(const std::string& file, const std::string& source) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::warning("template.load: cannot read " + file);
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so a syntax error gives a discarded value, checked
  // below. An empty file ends there too.
  nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    log::warning("template.load: " + file + ": not a JSON object (syntax error?)");
    return nullptr;
  }
  return std::make_shared<Template>(std::move(data), source);
}

// Runs no hooks; the caller wakes the roots when the scene is switched on. References are settled
// once after the loop, so one root may refer to a later one.
void Template::buildScene(Engine& engine, const nlohmann::json& roots, const std::string& source, Scene& scene) {
  Build b{engine, source, {}, nullptr, &scene};
  for (auto& entry : roots) {
    std::unique_ptr<Node> built = buildNode(b, entry, nameOf(entry, "?"), 0);
    if (!built) continue;
    NodeInternals::addSceneRoot(scene, std::move(built));
  }
  resolvePending(b);
}

// The state is taken as JSON now, so later changes to the node do not reach the template.
Template Template::fromNode(const Node& node) {
  return Template(nodeToJson(node, node), "copy of " + node.path());
}

// Attaches, settles references and only then refreshes, so hooks that run on waking find their
// references filled. Returns null, with nothing attached, when the root cannot be built.
Node* Template::instantiate(Engine& engine, Node* parent, bool active) const {
  Build b{engine, source_, {}, nullptr};
  std::unique_ptr<Node> built = buildNode(b, root_, nameOf(root_, "?"), 0);
  if (!built) return nullptr;
  // Passing true does not force the node on: a root whose template says "active": false stays off.
  if (!active) NodeInternals::setActiveFlag(*built, false);
  Node* root = NodeInternals::attachRoot(engine, parent, std::move(built));
  b.root = root;
  resolvePending(b);
  Lifecycle::refresh(*root);
  return root;
}

}  // namespace engine
