// Safe references to engine objects (nodes and components). Every object gets a slot in its
// session's registry (engine/core/context.h) with a generation counter; a Ref holds (registry,
// slot, generation), so once the object is gone the Ref resolves to nothing and compares equal to
// nullptr — no dangling pointer can escape — and it never resolves in another session's registry.
#pragma once

#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectTable;

struct ObjectId {
  uint32_t index = 0;  // 0 is "none"
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjectId objectId() const { return id_; }
  // The table of the session the object was made in.
  ObjectTable* objectTable() const { return table_; }

 private:
  ObjectTable* table_;  // the session's, where the object was made
  ObjectId id_;
};

// A session's slot table, with free list and generation counters.
struct ObjectTable {
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: index 0 means none
  std::vector<uint32_t> freeSlots;
};

// The registry behind Ref: resolves an id to its live object in the given table, or nothing; the
// second form looks in the table of the session bound to the calling thread. The first is inline:
// every Ref resolves through it, tens of thousands of times a frame in a swarm.
inline Object* findObject(const ObjectTable& table, ObjectId id) {
  if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
  const ObjectTable::Slot& slot = table.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}
Object* findObject(ObjectId id);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : table_(object ? object->objectTable() : nullptr), id_(object ? object->objectId() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (id_.index == 0) return nullptr;
    return static_cast<T*>(findObject(*table_, id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  // Two references are equal when they resolve to the same object, or are both dead.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(const T* other) const { return get() == other; }
  ObjectId id() const { return id_; }

 private:
  // Where the object was made: a reference resolves in its own session, whichever is bound.
  const ObjectTable* table_ = nullptr;
  ObjectId id_;
};

class Node;
class Component;
using NodeRef = Ref<Node>;

}  // namespace engine
