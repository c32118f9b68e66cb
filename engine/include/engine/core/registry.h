// Component types by name, so templates and the runner can create and address them.
// Each subsystem registers its own types in one function (see engine/engine_components.cpp).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"

// Inside a component class: names the type for templates, the runner and the registry, and
// tells the frame which per-frame hooks it has.
#define ENGINE_COMPONENT(Name)                                   \
  static constexpr const char* kTypeName = #Name;                \
  const char* typeName() const override { return kTypeName; }   \
  unsigned frameHooks() const override { return ::engine::frameHooksOf<Name>(); } \
  unsigned contactHooks() const override { return ::engine::contactHooksOf<Name>(); }

namespace engine {

class ComponentRegistry {
 public:
  static ComponentRegistry& instance();
  template <class T>
  void add() {
    factories_[T::kTypeName] = [] { return std::unique_ptr<Component>(new T()); };
  }
  std::unique_ptr<Component> create(std::string_view typeName) const;  // nothing if unknown
  bool has(std::string_view typeName) const;

 private:
  std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> factories_;
};

}  // namespace engine
