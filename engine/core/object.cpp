// The object registry: a slot table with free list and generation counters.
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
std::vector<Slot>& slots() {
  static std::vector<Slot> table(1);  // slot 0 stays empty: index 0 means none
  return table;
}
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> list;
  return list;
}
}  // namespace

Object::Object() {
  auto& table = slots();
  uint32_t index;
  if (!freeSlots().empty()) {
    index = freeSlots().back();
    freeSlots().pop_back();
  } else {
    index = static_cast<uint32_t>(table.size());
    table.push_back({});
  }
  table[index].object = this;
  id_ = {index, table[index].generation};
}

Object::~Object() {
  auto& slot = slots()[id_.index];
  slot.object = nullptr;
  ++slot.generation;
  freeSlots().push_back(id_.index);
}

Object* findObject(ObjectId id) {
  auto& table = slots();
  if (id.index == 0 || id.index >= table.size()) return nullptr;
  const Slot& slot = table[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
