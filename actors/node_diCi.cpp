// The spikes' two contact rules, both applied to whatever touched them.
#include "actors/node_diCi.h"

#include "actors/Bee.h"
#include "actors/node_mao.h"
#include "engine/core/node.h"
#include "engine/physics/collision.h"
#include "foundation/scene_names.h"

void node_diCi::describe(engine::FieldVisitor& f) { f.field("shNum", shNum); }

void node_diCi::onCollisionBegin(const engine::Collision& collision) {
  engine::Node* other = collision.node.get();
  if (!other) return;
  // A dog already down takes no more: its loss is reported once, by the dog itself.
  if (auto* dog = other->getComponent<node_mao>(); dog && dog->dqsyxlNum > 0) dog->dqsyxlNum -= shNum;
  if (other->layer() == scene_names::kBeeLayer)
    if (auto* bee = other->getComponent<Bee>()) bee->yxpzcs -= kBeeLives;
}
