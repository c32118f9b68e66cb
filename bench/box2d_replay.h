// Bare Box2D replays of a game world: a recorder the physics world's step observer feeds (the
// world as it stood at the first recorded step, every body and fixture with its layer, then what
// the game handed each body before each step and the bodies that appeared), and a replay that
// steps the captured world on bare Box2D with those inputs, the same step length and iterations.
// What a game run costs over its replay is the engine's share. Times are this thread's CPU time
// (thread_time.h).
#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <variant>
#include <vector>

#include "thread_time.h"

namespace engine {
class CollisionLayers;
}

namespace bench {

using ShapeCopy = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

struct FixtureCopy {
  ShapeCopy shape;
  float density, friction, restitution;
  bool sensor;
  int layer;
};

struct BodyCopy {
  b2BodyType type;
  b2Vec2 position;
  float angle;
  b2Vec2 velocity;
  float angularVelocity, linearDamping, angularDamping, gravityScale;
  bool fixedRotation, bullet, awake;
  b2MassData mass;
  std::vector<FixtureCopy> fixtures;
};

// What the game handed one body for one step, and whether it had moved it by hand.
struct StepInput {
  uintptr_t key;
  b2BodyType type;
  b2Vec2 position;
  float angle;
  b2Vec2 velocity;
  float angularVelocity, linearDamping;
  b2Vec2 force;
  bool bullet, moved;
};

struct StepRecord {
  std::vector<StepInput> inputs;
  std::vector<std::pair<uintptr_t, BodyCopy>> born;
};

// Records the window's steps from the game's world.
struct Recorder {
  bool recording = false;
  int stepsLeft = 0;
  // The world at the window's first step, in the order the game made its bodies (Box2D lists
  // them newest first), so the replay's world is made in the same order.
  std::vector<std::pair<uintptr_t, BodyCopy>> start;
  std::vector<StepRecord> steps;
  std::map<uintptr_t, std::pair<b2Vec2, float>> after;  // poses the last step left
  std::map<uintptr_t, bool> seen;
  double ms = 0;  // the recording's own cost, taken out of the game's
  // Continuous collision in the window: body-steps stepped as bullets, and the bodies that were
  // one at least once (a world with none is the bullet-free case).
  size_t bulletSteps = 0;
  std::map<uintptr_t, bool> bullets;

  void observe(b2World& world, bool before);

 private:
  void observeStep(b2World& world, bool before);
};

// Steps the captured world on bare Box2D with the recorded inputs; CPU milliseconds of the steps.
// `bodies` is the number of bodies at the first step.
double replay(const Recorder& r, const engine::CollisionLayers& layers, size_t& bodies);

}  // namespace bench
