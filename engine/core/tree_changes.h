// A count of changes to what the frame's component walks find: the shape and order of the tree,
// the components on its nodes, activation, enabled flags, the scenes. The engine keeps the result
// of its walk until the count moves. One count per thread: an engine lives on one thread, and a
// change in another engine of the same thread only makes this one walk again.
#pragma once

#include <cstdint>

namespace engine {

inline thread_local uint64_t treeChanges = 0;

inline void noteTreeChange() { ++treeChanges; }

}  // namespace engine
