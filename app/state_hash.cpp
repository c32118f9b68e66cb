// The runner's state fingerprint: FNV-1a over the raw bits, so that a difference of one unit in
// the last place of one body's speed shows.
#include "app/state_hash.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/store/store.h"

namespace app {
namespace {

// Feeds bodies and store entries, field by field, into two separate running hashes, then hashes
// those two results into a third. Separate values show which half of the state differs between two
// runs. Every step depends on the ones before it, so changing the order of fields or entries
// changes the result.
class Fnv1a {
 public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The unsigned product wraps modulo 2^64, which the hash relies on.
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
  }
  // Takes the bit pattern, so 0.0f and -0.0f differ although they compare equal.
  void number(float f) { bytes(&f, sizeof f); }
  void number(int64_t i) { bytes(&i, sizeof i); }
  // Length first, so that "ab"+"c" and "a"+"bc" differ.
  void text(std::string_view s) {
    number(static_cast<int64_t>(s.size()));
    bytes(s.data(), s.size());
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Zero-padded to a fixed width: 255 gives 00000000000000ff. The buffer holds 16 digits and the
// terminator.
std::string hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

nlohmann::json stateHash(engine::Engine& engine) {
  Fnv1a bodies;
  const std::vector<engine::PhysicsWorld::BodyState> states = engine.physics().bodyStates();
  for (const engine::PhysicsWorld::BodyState& body : states) {
    // The cast picks an overload; a plain int would be ambiguous between float and int64_t.
    bodies.number(static_cast<int64_t>(body.type));
    bodies.number(static_cast<int64_t>(body.awake));
    bodies.number(body.position.x);
    bodies.number(body.position.y);
    bodies.number(body.angle);
    bodies.number(body.velocity.x);
    bodies.number(body.velocity.y);
    bodies.number(body.angularVelocity);
  }
  Fnv1a store;
  const std::vector<engine::Store::Entry> entries = engine::Store::instance().entries();
  for (const engine::Store::Entry& entry : entries) {
    store.text(entry.key);
    store.number(entry.kind);
    store.number(entry.integer);
    store.text(entry.text);
  }
  Fnv1a both;
  const uint64_t parts[] = {bodies.value(), store.value()};
  both.bytes(parts, sizeof parts);
  // With no bodies, bodyHash is the untouched starting value, cbf29ce484222325.
  return {{"bodies", states.size()}, {"bodyHash", hex(bodies.value())}, {"storeKeys", entries.size()},
          {"storeHash", hex(store.value())}, {"hash", hex(both.value())}};
}

}  // namespace app
