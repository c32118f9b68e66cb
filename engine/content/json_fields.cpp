// JSON ⇄ component fields through the component's one declaration (Component::describe).
#include "engine/content/json_fields.h"

#include <cmath>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

bool readNumber(const json& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return std::isfinite(out);
}

// Reads an array of minCount to N numbers into out; the most it takes is the size of out itself,
// so a longer array can never write past it.
template <size_t N>
bool readVec(const json& v, float (&out)[N], size_t minCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > N) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    double d;
    if (!readNumber(v[i], d)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

bool readColor(const json& v, Color& out) {
  if (v.is_string()) {
    auto c = Color::parse(v.get<std::string>());
    if (!c) return false;
    out = *c;
    return true;
  }
  float ch[4] = {1, 1, 1, 1};
  if (!readVec(v, ch, 3)) return false;
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

class Loader : public FieldVisitor {
 public:
  Loader(const json& data, const LoadContext& ctx, const char* type) : data_(data), ctx_(ctx), type_(type) {}
  std::set<std::string> seen;

  void field(const char* n, float& v) override { number(n, [&](double d) { v = static_cast<float>(d); }); }
  void field(const char* n, double& v) override { number(n, [&](double d) { v = d; }); }
  void field(const char* n, int& v) override {
    number(n, [&](double d) { v = static_cast<int>(std::lround(std::fmax(-2147483648.0, std::fmin(2147483647.0, d)))); });
  }
  void field(const char* n, bool& v) override {
    if (const json* j = get(n)) {
      if (j->is_boolean()) v = j->get<bool>();
      else if (j->is_number_integer() && (j->get<int>() == 0 || j->get<int>() == 1)) v = j->get<int>() == 1;
      else bad(n, "true or false");
    }
  }
  void field(const char* n, std::string& v) override {
    if (const json* j = get(n)) {
      if (j->is_string()) v = j->get<std::string>();
      else bad(n, "a text");
    }
  }
  void field(const char* n, Vec2& v) override {
    if (const json* j = get(n)) {
      float f[2];
      if (readVec(*j, f, 2)) v = {f[0], f[1]};
      else bad(n, "a vector [x, y]");
    }
  }
  void field(const char* n, Vec3& v) override {
    if (const json* j = get(n)) {
      float f[3] = {0, 0, 0};
      if (readVec(*j, f, 2)) v = {f[0], f[1], f[2]};
      else bad(n, "a vector [x, y, z]");
    }
  }
  void field(const char* n, Color& v) override {
    if (const json* j = get(n))
      if (!readColor(*j, v)) bad(n, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  void field(const char* n, NodeRef& v) override {
    if (const json* j = get(n)) readRef(*j, v, n);
  }
  void field(const char* n, TemplateRef& v) override {
    if (const json* j = get(n)) {
      if (j->is_string()) v = TemplateRef{j->get<std::string>(), nullptr};
      else if (j->is_null()) v = TemplateRef{};
      else bad(n, "a template path");
    }
  }
  void field(const char* n, PictureRef& v) override {
    if (const json* j = get(n)) {
      if (j->is_string()) v = PictureRef{j->get<std::string>(), nullptr};
      else if (j->is_null()) v = PictureRef{};
      else bad(n, "a picture path");
    }
  }
  void field(const char* n, std::vector<Binding>& v) override {
    const json* j = get(n);
    if (!j) return;
    if (!j->is_array()) return bad(n, "a list of bindings");
    v.clear();
    v.reserve(j->size());
    for (auto& item : *j) {
      if (!item.is_object() || !item.contains("call") || !item["call"].is_string()) {
        bad(n, "bindings {\"node\": path, \"call\": \"Component.method\"}");
        continue;
      }
      Binding b;
      std::string call = item["call"].get<std::string>();
      size_t dot = call.find('.');
      if (dot == std::string::npos) {
        b.method = call;
      } else {
        b.component = call.substr(0, dot);
        b.method = call.substr(dot + 1);
      }
      if (item.contains("node") && item["node"].is_string()) b.targetPath = item["node"].get<std::string>();
      else b.targetPath = ".";
      if (item.contains("args") && item["args"].is_array())
        for (auto& a : item["args"]) b.args.push_back(a.is_string() ? a.get<std::string>() : a.dump());
      v.push_back(std::move(b));
    }
    for (auto& b : v) queue(&b.target, b.targetPath, n);
  }
  void field(const char* n, std::vector<std::string>& v) override {
    list(n, v, "a list of texts", [](const json& e, std::string& out) {
      if (!e.is_string()) return false;
      out = e.get<std::string>();
      return true;
    });
  }
  void field(const char* n, std::vector<float>& v) override {
    list(n, v, "a list of numbers", [](const json& e, float& out) {
      double d;
      if (!readNumber(e, d)) return false;
      out = static_cast<float>(d);
      return true;
    });
  }
  void field(const char* n, std::vector<Vec2>& v) override {
    list(n, v, "a list of [x, y]", [](const json& e, Vec2& out) {
      // A point may carry a z (as an editor exports it); the list keeps x and y.
      float f[3];
      if (!readVec(e, f, 2)) return false;
      out = {f[0], f[1]};
      return true;
    });
  }
  void field(const char* n, std::vector<NodeRef>& v) override {
    const json* j = get(n);
    if (!j) return;
    if (!j->is_array()) return bad(n, "a list of node paths");
    v.assign(j->size(), NodeRef{});
    for (size_t i = 0; i < j->size(); ++i) readRef((*j)[i], v[i], n);
  }
  void field(const char* n, std::vector<PictureRef>& v) override {
    list(n, v, "a list of picture paths", [](const json& e, PictureRef& out) {
      if (!e.is_string()) return false;
      out = PictureRef{e.get<std::string>(), nullptr};
      return true;
    });
  }

 private:
  const json* get(const char* n) {
    seen.insert(n);
    auto it = data_.find(n);
    return it == data_.end() ? nullptr : &*it;
  }
  template <class F>
  void number(const char* n, F&& set) {
    if (const json* j = get(n)) {
      double d;
      if (readNumber(*j, d)) set(d);
      else bad(n, "a number");
    }
  }
  template <class T, class F>
  void list(const char* n, std::vector<T>& v, const char* expected, F&& read) {
    const json* j = get(n);
    if (!j) return;
    if (!j->is_array()) return bad(n, expected);
    std::vector<T> out;
    for (auto& e : *j) {
      T item{};
      if (!read(e, item)) return bad(n, expected);
      out.push_back(std::move(item));
    }
    v = std::move(out);
  }
  void readRef(const json& j, NodeRef& v, const char* n) {
    if (j.is_null()) {
      v = NodeRef{};
    } else if (j.is_string()) {
      queue(&v, j.get<std::string>(), n);
    } else if (j.is_object() && j.contains("$object") && j["$object"].is_array() && j["$object"].size() == 2) {
      ObjectId id{j["$object"][0].get<uint32_t>(), j["$object"][1].get<uint32_t>()};
      v = NodeRef(dynamic_cast<Node*>(findObject(id)));
    } else {
      bad(n, "a node path");
    }
  }
  void queue(NodeRef* slot, const std::string& path, const char* n) {
    std::string where = ctx_.source + ": " + ctx_.nodePath + ": " + type_ + "." + n;
    if (ctx_.pending) {
      ctx_.pending->push_back({slot, path, where});
    } else {
      *slot = NodeRef(resolveReference(ctx_.root, path));
      if (!*slot && !path.empty()) log::warning("template.load: " + where + ": node \"" + path + "\" not found");
    }
  }
  void bad(const char* n, const char* expected) {
    log::warning("template.load: " + ctx_.source + ": " + ctx_.nodePath + ": " + type_ + "." + n + ": expected " +
                 expected + ", got " + data_[n].dump(-1, ' ', false, json::error_handler_t::replace) +
                 "; keeping the default");
  }
  const json& data_;
  const LoadContext& ctx_;
  const char* type_;
};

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
  void field(const char* n, TemplateRef& v) override { out[n] = v.path.empty() ? json(nullptr) : json(v.path); }
  void field(const char* n, PictureRef& v) override { out[n] = v.path.empty() ? json(nullptr) : json(v.path); }
  void field(const char* n, std::vector<Binding>& v) override {
    json list = json::array();
    for (auto& b : v) {
      json item = {{"call", b.component.empty() ? b.method : b.component + "." + b.method}};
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
    for (auto& p : v) list.push_back(p.path);
    out[n] = std::move(list);
  }

 private:
  json ref(const NodeRef& r) const {
    const Node* target = r.get();
    if (!target) return nullptr;
    bool inside = root_ && (target == root_ || target->isDescendantOf(root_));
    if (style_ == RefStyle::Identity && !inside)
      return {{"$object", {target->objectId().index, target->objectId().generation}}};
    return referencePath(root_, target);
  }
  const Node* root_;
  RefStyle style_;
};

}  // namespace

Node* resolveReference(Node* root, const std::string& path) {
  if (path.empty()) return nullptr;
  if (path == ".") return root;
  if (root)
    if (Node* hit = root->findPath(path)) return hit;
  return Engine::exists() ? Engine::current().find(path) : nullptr;
}

std::string referencePath(const Node* root, const Node* target) {
  if (!target) return {};
  if (root && target == root) return ".";
  if (root && target->isDescendantOf(root)) {
    std::string rel = target->name();
    for (const Node* p = target->parent(); p && p != root; p = p->parent()) rel = p->name() + "/" + rel;
    return rel;
  }
  return target->path();
}

void loadFields(Component& component, const json& data, const LoadContext& context) {
  Loader loader(data, context, component.typeName());
  component.describe(loader);
  for (auto& [key, value] : data.items()) {
    (void)value;
    if (key != "type" && !loader.seen.count(key))
      log::warning("template.load: " + context.source + ": " + context.nodePath + ": " + component.typeName() +
                   " has no field \"" + key + "\"");
  }
}

json writeFields(Component& component, const Node* root, RefStyle style) {
  Writer writer(root, style);
  component.describe(writer);
  return std::move(writer.out);
}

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
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) value = text;
  LoadContext ctx{"set", component.node().path(), nullptr, nullptr};
  size_t before = log::lineCount();
  loadFields(component, json{{name, value}}, ctx);
  if (log::lineCount() != before) {
    error = "bad value for " + std::string(component.typeName()) + "." + name + ": " + text;
    return false;
  }
  return true;
}

}  // namespace engine
