// The object registry: the session's slot table, with free list and generation counters.
#include "engine/core/object.h"

#include "engine/core/context.h"
#include "engine/core/context_records.h"

namespace engine {

// Gives each object an id made of a slot index and a generation, reusing freed slots before
// growing the table.
Object::Object() : table_(&Context::current().objects()) {
  auto& table = table_->slots;
  uint32_t index;
  if (!table_->freeSlots.empty()) {
    index = table_->freeSlots.back();
    table_->freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(table.size());
    table.push_back({});
  }
  table[index].object = this;
  id_ = {index, table[index].generation};
}

Object::~Object() {
  // The table remembered at construction is used, whichever context is current now.
  auto& slot = table_->slots[id_.index];
  slot.object = nullptr;
  // After {3, 5} is freed, slot 3 hands out {3, 6}, so the old id no longer matches.
  ++slot.generation;
  table_->freeSlots.push_back(id_.index);
}

Object* findObject(ObjectId id) { return findObject(Context::current().objects(), id); }

}  // namespace engine
