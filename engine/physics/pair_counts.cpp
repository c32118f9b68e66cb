// Linear probing with backward-shift deletion, so no tombstones pile up as contacts come and go.
#include "engine/physics/pair_counts.h"

namespace engine {

size_t PairCounts::home(const void* a, const void* b) const {
  const uint64_t h = (reinterpret_cast<uintptr_t>(a) * 0x9E3779B97F4A7C15ull) ^
                     (reinterpret_cast<uintptr_t>(b) * 0xC2B2AE3D27D4EB4Full);
  return static_cast<size_t>((h ^ (h >> 29)) * 0x9E3779B97F4A7C15ull >> shift_);
}

size_t PairCounts::find(const void* a, const void* b) const {
  const size_t mask = slots_.size() - 1;
  size_t i = home(a, b);
  while (slots_[i].a && !(slots_[i].a == a && slots_[i].b == b)) i = (i + 1) & mask;
  return i;
}

void PairCounts::grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  const size_t size = old.empty() ? 64 : old.size() * 2;
  slots_.assign(size, Slot{});
  shift_ = 64;
  for (size_t s = size; s > 1; s >>= 1) --shift_;
  for (const Slot& slot : old)
    if (slot.a) slots_[find(slot.a, slot.b)] = slot;
}

int PairCounts::add(const void* a, const void* b) {
  // At most half full, so probes stay short.
  if (2 * (used_ + 1) > slots_.size()) grow();
  Slot& slot = slots_[find(a, b)];
  if (!slot.a) {
    slot.a = a;
    slot.b = b;
    ++used_;
  }
  return ++slot.count;
}

void PairCounts::remove(const void* a, const void* b) {
  if (slots_.empty()) return;
  size_t i = find(a, b);
  if (!slots_[i].a || --slots_[i].count > 0) return;
  // Close the gap: a later entry of the same run moves up unless its home lies after the gap.
  const size_t mask = slots_.size() - 1;
  for (size_t j = (i + 1) & mask; slots_[j].a; j = (j + 1) & mask) {
    const size_t k = home(slots_[j].a, slots_[j].b);
    const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
    if (stays) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i] = Slot{};
  --used_;
}

}  // namespace engine
