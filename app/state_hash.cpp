// The runner's state fingerprint: FNV-1a over the raw bits, so that a difference of one unit in
// the last place of one body's speed shows.
#include "app/state_hash.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/store/store.h"

namespace app {
namespace {

class Fnv1a {
 public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
  }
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

std::string hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

nlohmann::json stateHash(engine::Engine& engine) {
  Fnv1a bodies;
  int64_t bodyCount = 0;
  for (const b2Body* body = engine.physics().box2d().GetBodyList(); body; body = body->GetNext()) {
    ++bodyCount;
    bodies.number(static_cast<int64_t>(body->GetType()));
    bodies.number(static_cast<int64_t>(body->IsAwake()));
    bodies.number(body->GetPosition().x);
    bodies.number(body->GetPosition().y);
    bodies.number(body->GetAngle());
    bodies.number(body->GetLinearVelocity().x);
    bodies.number(body->GetLinearVelocity().y);
    bodies.number(body->GetAngularVelocity());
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
  return {{"bodies", bodyCount}, {"bodyHash", hex(bodies.value())}, {"storeKeys", entries.size()},
          {"storeHash", hex(store.value())}, {"hash", hex(both.value())}};
}

}  // namespace app
