// The follower's steering by the held finger.
#include "actors/Move.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"

// While input is held, converts the pointer's screen position to a world point through the camera
// and sends it to the NavAgent every frame. A missing agent is looked up again each time but
// reported once.
void Move::update() {
  engine::Input& input = engine().input();
  if (!input.held()) return;
  auto* agent = node().getComponent<engine::NavAgent>();
  if (!agent) {
    if (!warned_) engine::log::warning("follower.update: " + node().path() + " has no NavAgent; it cannot follow");
    warned_ = true;
    return;
  }
  agent->setDestination(engine().camera().screenToWorld(input.pointerScreen()));
}
