// A fingerprint of the game's state, for checking that a script gives the same run every time:
// the exact bits of every physics body's pose and velocity, and every stored value of the player.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// {"bodies": count, "bodyHash": 16 hex digits, "storeKeys": count, "storeHash": ..., "hash": both
// together}. Two states hash alike only if every body (in the world's order) has the same type,
// position, angle, velocities and sleep state to the bit, and the store the same keys, types and
// values.
nlohmann::json stateHash(engine::Engine& engine);

}  // namespace app
