// How many fixture pairs touch, per pair of colliders: an open-addressing table of pointer pairs
// with their counts. A swarm's step begins and ends thousands of contacts; a node-based hash map
// paid an allocation and a free for each of them inside Box2D's step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairCounts {
 public:
  // One more touching piece for the pair (a, b), in that order; the pair's new count.
  int add(const void* a, const void* b);
  // One fewer; the pair is forgotten at zero. A pair not held is left alone.
  void remove(const void* a, const void* b);
  size_t size() const { return used_; }

 private:
  struct Slot {
    const void* a = nullptr;  // nullptr: an empty slot (a collider record is never null)
    const void* b = nullptr;
    int count = 0;
  };
  size_t home(const void* a, const void* b) const;
  size_t find(const void* a, const void* b) const;  // the pair's slot, or the empty slot it would take
  void grow();

  std::vector<Slot> slots_;
  size_t used_ = 0;
  int shift_ = 64;  // 64 - log2 of the slot count
};

}  // namespace engine
