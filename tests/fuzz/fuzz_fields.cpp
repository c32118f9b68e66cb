// Field values as the runner's `set` gives them: any text loaded into any declared field of any
// live component of the booted game, then read back. Input: a byte choosing the component, the
// field's name, NUL, the value text.
#include <unordered_map>
#include <vector>

#include "engine/content/field_access.h"
#include "engine/core/fields.h"
#include "engine/core/node.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

// Collects the declared field names of a component.
class FieldNames : public engine::FieldVisitor {
 public:
  std::vector<std::string> names;
#define FUZZ_FIELD(Type) \
  void field(const char* name, Type&) override { names.emplace_back(name); }
  FUZZ_FIELD(float)
  FUZZ_FIELD(double)
  FUZZ_FIELD(int)
  FUZZ_FIELD(bool)
  FUZZ_FIELD(std::string)
  FUZZ_FIELD(engine::Vec2)
  FUZZ_FIELD(engine::Vec3)
  FUZZ_FIELD(engine::Color)
  FUZZ_FIELD(engine::NodeRef)
  FUZZ_FIELD(engine::TemplateRef)
  FUZZ_FIELD(engine::PictureRef)
  FUZZ_FIELD(std::vector<engine::Binding>)
  FUZZ_FIELD(std::vector<std::string>)
  FUZZ_FIELD(std::vector<float>)
  FUZZ_FIELD(std::vector<engine::Vec2>)
  FUZZ_FIELD(std::vector<engine::NodeRef>)
  FUZZ_FIELD(std::vector<engine::PictureRef>)
  FUZZ_FIELD(engine::Choice)
#undef FUZZ_FIELD
};

void collect(engine::Node& node, std::vector<engine::Component*>& out) {
  for (auto& c : node.components()) out.push_back(c.get());
  for (auto& child : node.children()) collect(*child, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzz::bootedGame();
  static std::vector<engine::Component*> components = [&] {
    std::vector<engine::Component*> out;
    for (auto& scene : engine.scenes())
      for (auto& root : scene->roots()) collect(*root, out);
    return out;
  }();
  if (size < 1 || components.empty()) return 0;
  engine::Component& component = *components[data[0] % components.size()];
  const std::vector<std::string> p = fuzz::parts(data + 1, size - 1, 2);
  std::string name = p[0];
  // A name of one byte picks a declared field by number, so the fuzzer reaches every field.
  // The names are gathered once per component: describing a component per input was a tenth of
  // the target's time, and a component declares the same fields all its life.
  if (name.size() == 1) {
    static std::unordered_map<engine::Component*, std::vector<std::string>> declaredOf;
    auto found = declaredOf.find(&component);
    if (found == declaredOf.end()) {
      FieldNames declared;
      component.describe(declared);
      found = declaredOf.emplace(&component, std::move(declared.names)).first;
    }
    const std::vector<std::string>& names = found->second;
    if (!names.empty()) name = names[static_cast<uint8_t>(name[0]) % names.size()];
  }
  std::string error;
  engine::setField(component, name, p[1], error);
  engine::getField(component, name);
  fuzz::forgetLog();
  return 0;
}
