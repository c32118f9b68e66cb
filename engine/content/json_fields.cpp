// JSON ⇄ component fields through the component's one declaration (Component::describe).
#include "engine/content/json_fields.h"

#include <set>

#include "engine/content/json_read.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

using nlohmann::json;

// A node reference as written: none, a path, or the identity of a live node (copies of live nodes).
struct RefSpec {
  // The kind says which member counts: path for Path, id for Object, neither for None.
  enum class Kind { None, Path, Object } kind = Kind::None;
  std::string path;
  ObjectId id;
};

// An empty optional means the value is malformed, while JSON null is a valid reference to nothing.
// {"$object": [3, 1]} gives index 3 and generation 1; a second key in the object, or a third
// number, is refused.
std::optional<RefSpec> refSpec(const json& j) {
  if (j.is_null()) return RefSpec{};
  if (j.is_string()) return RefSpec{RefSpec::Kind::Path, j.get<std::string>(), {}};
  if (!j.is_object() || j.size() != 1) return std::nullopt;
  auto it = j.find("$object");
  if (it == j.end() || !it->is_array() || it->size() != 2) return std::nullopt;
  auto index = json_read::index((*it)[0]), generation = json_read::index((*it)[1]);
  if (!index || !generation) return std::nullopt;
  return RefSpec{RefSpec::Kind::Object, {}, ObjectId{*index, *generation}};
}

constexpr const char* kRefShape = "a node path";
constexpr const char* kBindingShape = "a binding {\"node\": path, \"call\": \"Component.method\", \"args\": [...]}";

// Only parses; the target stays unresolved until Loader queues targetPath, because finding the
// node needs the load context.
std::optional<Binding> binding(const json& item) {
  if (!item.is_object()) return std::nullopt;
  auto call = item.find("call");
  if (call == item.end() || !call->is_string()) return std::nullopt;
  Binding b;
  std::string text = call->get<std::string>();
  // The first dot splits the text: "Door.open" gives component "Door" and method "open", and
  // "Door.a.b" gives method "a.b". Without a dot the component stays empty.
  size_t dot = text.find('.');
  if (dot == std::string::npos) {
    b.method = text;
  } else {
    b.component = text.substr(0, dot);
    b.method = text.substr(dot + 1);
  }
  // A binding without "node" refers to the root that paths are resolved against.
  b.targetPath = ".";
  if (auto node = item.find("node"); node != item.end()) {
    if (!node->is_string()) return std::nullopt;
    b.targetPath = node->get<std::string>();
  }
  if (auto args = item.find("args"); args != item.end()) {
    if (!args->is_array()) return std::nullopt;
    // Arguments are kept as text: a string loses its quotes, and other values become their JSON
    // form, so 5 is stored as "5" and [1, 2] as "[1,2]". The replace handler keeps dump from
    // throwing on invalid UTF-8.
    for (auto& a : *args)
      b.args.push_back(a.is_string() ? a.get<std::string>() : a.dump(-1, ' ', false, json::error_handler_t::replace));
  }
  return b;
}

// Takes just the path and checks no file. The null second member drops what the old reference had
// loaded; for a TemplateRef, get() then loads the new path on first use.
template <class T>
std::optional<T> resource(const json& j) {
  if (j.is_string()) return T{j.get<std::string>(), nullptr};
  if (j.is_null()) return T{};
  return std::nullopt;
}

// Every field kind reads into a temporary first and is set only when the whole value was good,
// so a bad value leaves the field as it was.
class Loader : public FieldVisitor {
 public:
  Loader(const json& data, const LoadContext& ctx, const char* type) : data_(data), ctx_(ctx), type_(type) {}
  // Names the component asked for, filled by get() during describe. loadFields compares the data's
  // keys with it to find unknown fields.
  std::set<std::string> seen;
  LoadStatus status;

  void field(const char* n, float& v) override { value(n, v, "a number", json_read::single); }
  void field(const char* n, double& v) override { value(n, v, "a number", json_read::number); }
  void field(const char* n, int& v) override { value(n, v, "a whole number", json_read::integer); }
  void field(const char* n, bool& v) override { value(n, v, "true or false", json_read::flag); }
  void field(const char* n, std::string& v) override { value(n, v, "a text", json_read::text); }
  void field(const char* n, Vec2& v) override { value(n, v, "a vector [x, y]", json_read::vec2); }
  void field(const char* n, Vec3& v) override { value(n, v, "a vector [x, y] or [x, y, z]", json_read::vec3); }
  void field(const char* n, Color& v) override {
    value(n, v, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", json_read::colour);
  }
  void field(const char* n, TemplateRef& v) override { value(n, v, "a template path", resource<TemplateRef>); }
  void field(const char* n, PictureRef& v) override { value(n, v, "a picture path", resource<PictureRef>); }
  void field(const char* n, Choice& v) override {
    const json* j = get(n);
    if (!j) return;
    // A value that is not a string takes the same route as an unknown name, so both are reported
    // with the names the choice expects.
    std::optional<int> parsed = j->is_string() ? v.parse(j->get<std::string>()) : std::nullopt;
    if (parsed) v.value = *parsed;
    else bad(n, v.expected(), *j);
  }
  void field(const char* n, NodeRef& v) override {
    const json* j = get(n);
    if (!j) return;
    std::optional<RefSpec> spec = refSpec(*j);
    if (!spec) return bad(n, kRefShape, *j);
    // Tested before assign touches the slot, so an unknown path keeps the old reference. Null and
    // identity references pass an empty path, which resolvesNow accepts.
    if (!resolvesNow(n, spec->kind == RefSpec::Kind::Path ? spec->path : "")) return;
    assign(v, *spec, n);
  }
  void field(const char* n, std::vector<NodeRef>& v) override {
    std::vector<RefSpec> specs;
    if (!list(n, specs, kRefShape, refSpec)) return;
    // All paths are tested before the list is replaced; one unknown node leaves the old list
    // whole.
    for (auto& s : specs)
      if (!resolvesNow(n, s.kind == RefSpec::Kind::Path ? s.path : "")) return;
    // Sized in full before assigning, because queue may store the address of each element in the
    // pending list. Growing the vector afterwards could move the elements and leave those slots
    // dangling.
    v.assign(specs.size(), NodeRef{});
    for (size_t i = 0; i < specs.size(); ++i) assign(v[i], specs[i], n);
  }
  void field(const char* n, std::vector<Binding>& v) override {
    std::vector<Binding> parsed;
    if (!list(n, parsed, kBindingShape, binding)) return;
    for (auto& b : parsed)
      if (!resolvesNow(n, b.targetPath)) return;
    v = std::move(parsed);
    // The pending slots point into the component's own vector, so it must not be resized until
    // they are resolved.
    for (auto& b : v) queue(&b.target, b.targetPath, n);
  }
  void field(const char* n, std::vector<std::string>& v) override { list(n, v, "a text", json_read::text); }
  void field(const char* n, std::vector<float>& v) override { list(n, v, "a number", json_read::single); }
  void field(const char* n, std::vector<Vec2>& v) override { list(n, v, "[x, y]", json_read::vec2); }
  void field(const char* n, std::vector<PictureRef>& v) override {
    list(n, v, "a picture path", [](const json& e) {
      return e.is_string() ? std::optional<PictureRef>(PictureRef{e.get<std::string>(), nullptr}) : std::nullopt;
    });
  }

 private:
  // Null means the key is absent and the field keeps its value. A JSON null in the data gives a
  // valid pointer and goes to the field's reader, which may accept it.
  const json* get(const char* n) {
    seen.insert(n);
    auto it = data_.find(n);
    return it == data_.end() ? nullptr : &*it;
  }
  template <class T, class Read>
  void value(const char* n, T& target, const char* expected, Read&& read) {
    const json* j = get(n);
    if (!j) return;
    std::optional<T> v = read(*j);
    if (v) target = std::move(*v);
    else bad(n, expected, *j);
  }
  // The whole list or nothing: the first bad entry is reported with its index.
  template <class T, class Read>
  bool list(const char* n, std::vector<T>& target, const char* expected, Read&& read) {
    const json* j = get(n);
    if (!j) return false;
    if (!j->is_array()) {
      bad(n, std::string("a list of ") + expected, *j);
      return false;
    }
    // Collected apart from target, so a failure halfway leaves the field alone. A bad third entry
    // of "points" is reported as "points[2]".
    std::vector<T> out;
    out.reserve(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      std::optional<T> item = read((*j)[i]);
      if (!item) {
        bad(std::string(n) + "[" + std::to_string(i) + "]", expected, (*j)[i]);
        return false;
      }
      out.push_back(std::move(*item));
    }
    target = std::move(out);
    return true;
  }
  // When references resolve at once (the runner's `set`), a path that names no node is an error
  // and the field keeps its value; a template's references resolve once its tree is built.
  bool resolvesNow(const char* n, const std::string& path) {
    // With a pending list nothing is looked up here, since the tree may be incomplete. An empty
    // path passes too: it means no node, not a missing one.
    if (ctx_.pending || path.empty() || resolveReference(ctx_.engine, ctx_.root, path)) return true;
    status.errors.push_back({fieldPath(n), "node \"" + path + "\" not found"});
    return false;
  }
  // Only paths can be deferred. Identities are looked up at once even while a template is loading,
  // and an object that is not a Node leaves the slot empty.
  void assign(NodeRef& slot, const RefSpec& spec, const char* n) {
    switch (spec.kind) {
      case RefSpec::Kind::None: slot = NodeRef{}; break;
      case RefSpec::Kind::Path: queue(&slot, spec.path, n); break;
      case RefSpec::Kind::Object: slot = NodeRef(dynamic_cast<Node*>(findObject(spec.id))); break;
    }
  }
  // A deferred slot is stored by address with its log position and keeps its present value until
  // the pending list is worked through.
  void queue(NodeRef* slot, const std::string& path, const char* n) {
    if (ctx_.pending) ctx_.pending->push_back({slot, path, ctx_.source + ": " + ctx_.nodePath + ": " + fieldPath(n)});
    else *slot = NodeRef(resolveReference(ctx_.engine, ctx_.root, path));
  }
  std::string fieldPath(const std::string& n) const { return std::string(type_) + "." + n; }
  void bad(const std::string& n, const std::string& expected, const json& got) {
    status.errors.push_back({fieldPath(n), "expected " + expected + ", got " + json_read::shown(got)});
  }
  const json& data_;
  const LoadContext& ctx_;
  const char* type_;
};

// The counterpart of Loader: describe hands over the same mutable fields, but here they are only
// read. The forms written are ones that Loader accepts.
class Writer : public FieldVisitor {
 public:
  Writer(const Node* root, RefStyle style) : root_(root), style_(style) {}
  json out = json::object();
  void field(const char* n, float& v) override { out[n] = v; }
  void field(const char* n, double& v) override { out[n] = v; }
  void field(const char* n, int& v) override { out[n] = v; }
  void field(const char* n, bool& v) override { out[n] = v; }
  void field(const char* n, std::string& v) override { out[n] = v; }
  void field(const char* n, Vec2& v) override { out[n] = {v.x, v.y}; }
  void field(const char* n, Vec3& v) override { out[n] = {v.x, v.y, v.z}; }
  void field(const char* n, Color& v) override { out[n] = v.hex(); }
  void field(const char* n, NodeRef& v) override { out[n] = ref(v); }
  // An empty path becomes null, which resource() reads back as an empty reference.
  void field(const char* n, TemplateRef& v) override { out[n] = v.path.empty() ? json(nullptr) : json(v.path); }
  void field(const char* n, PictureRef& v) override { out[n] = v.path.empty() ? json(nullptr) : json(v.path); }
  void field(const char* n, Choice& v) override { out[n] = v.nameOf(v.value); }
  void field(const char* n, std::vector<Binding>& v) override {
    json list = json::array();
    for (auto& b : v) {
      json item = {{"call", b.component.empty() ? b.method : b.component + "." + b.method}};
      // A live target is written from where the node is now; without one, the path text the
      // binding was loaded with is kept.
      item["node"] = b.target ? ref(b.target) : json(b.targetPath);
      if (!b.args.empty()) item["args"] = b.args;
      list.push_back(std::move(item));
    }
    out[n] = std::move(list);
  }
  void field(const char* n, std::vector<std::string>& v) override { out[n] = v; }
  void field(const char* n, std::vector<float>& v) override { out[n] = v; }
  void field(const char* n, std::vector<Vec2>& v) override {
    json list = json::array();
    for (auto& p : v) list.push_back({p.x, p.y});
    out[n] = std::move(list);
  }
  void field(const char* n, std::vector<NodeRef>& v) override {
    json list = json::array();
    for (auto& r : v) list.push_back(ref(r));
    out[n] = std::move(list);
  }
  void field(const char* n, std::vector<PictureRef>& v) override {
    json list = json::array();
    // Empty paths stay strings here, unlike in the single field, because the list reader refuses
    // null entries.
    for (auto& p : v) list.push_back(p.path);
    out[n] = std::move(list);
  }

 private:
  json ref(const NodeRef& r) const {
    const Node* target = r.get();
    if (!target) return nullptr;
    // With a null root nothing counts as inside, so identity style then writes the identity of
    // every live target.
    bool inside = root_ && (target == root_ || target->isDescendantOf(root_));
    // References inside root stay relative paths, so loading them under a copied root finds the
    // copy's own nodes. Those outside get the "$object" form that refSpec reads.
    if (style_ == RefStyle::Identity && !inside)
      return {{"$object", {target->objectId().index, target->objectId().generation}}};
    return referencePath(root_, target);
  }
  const Node* root_;
  RefStyle style_;
};

}  // namespace

// The tree under root is searched before the engine's scenes, so a relative match hides a scene
// node of the same path. "." without a root gives null.
Node* resolveReference(Engine* engine, Node* root, const std::string& path) {
  if (path.empty()) return nullptr;
  if (path == ".") return root;
  if (root)
    if (Node* hit = root->findPath(path)) return hit;
  return engine ? engine->find(path) : nullptr;
}

std::string referencePath(const Node* root, const Node* target) {
  if (!target) return {};
  if (root && target == root) return ".";
  if (root && target->isDescendantOf(root)) {
    std::string rel = target->name();
    // Builds the path from the target upwards and leaves root's own name out: for Handle under
    // Door under root, "Handle" becomes "Door/Handle".
    for (const Node* p = target->parent(); p && p != root; p = p->parent()) rel = p->name() + "/" + rel;
    return rel;
  }
  return target->path();
}

// Not all or nothing: fields with good values are set even when others fail, and the status
// collects each failure.
LoadStatus loadFields(Component& component, const json& data, const LoadContext& context) {
  Loader loader(data, context, component.typeName());
  if (!data.is_object()) {
    loader.status.errors.push_back(
        {component.typeName(), "expected an object of fields, got " + json_read::shown(data)});
    return std::move(loader.status);
  }
  component.describe(loader);
  // Must follow describe, which fills seen. "type" is exempt, so data may carry it without the
  // component declaring such a field.
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "type" && !loader.seen.count(it.key()))
      loader.status.errors.push_back({std::string(component.typeName()) + "." + it.key(), "no such field"});
  return std::move(loader.status);
}

json writeFields(Component& component, const Node* root, RefStyle style) {
  Writer writer(root, style);
  component.describe(writer);
  return std::move(writer.out);
}

// Writes all the fields and picks one, so the value has the form that writeFields gives. With no
// root, node references come out as full scene paths.
std::optional<json> getField(Component& component, const std::string& name) {
  json all = writeFields(component, nullptr, RefStyle::Path);
  auto it = all.find(name);
  if (it == all.end()) return std::nullopt;
  return *it;
}

bool setField(Component& component, const std::string& name, const std::string& text, std::string& error) {
  json all = writeFields(component, nullptr, RefStyle::Path);
  if (!all.contains(name)) {
    error = std::string(component.typeName()) + " has no field \"" + name + "\"";
    return false;
  }
  // The false argument makes bad JSON a discarded value, not an exception, and the raw text then
  // serves as a string. So hello needs no quotes, but 5 parses as a number, and a text field takes
  // it only as "5" with its quotes.
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) value = text;
  // No pending list makes references resolve at once; no root sends paths to the engine's scenes.
  LoadContext ctx{"set", component.node().path(), nullptr, nullptr, &component.engine()};
  LoadStatus status = loadFields(component, json{{name, value}}, ctx);
  // Only one field is passed in, and its first error is the one returned. On success error is left
  // untouched.
  if (!status.ok()) error = status.errors.front().text();
  return status.ok();
}

}  // namespace engine
