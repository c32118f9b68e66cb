// Finding the level around a creature.
#include "actors/play_context.h"

#include "engine/core/node.h"

// Climbs exactly two parents; a missing ancestor or component gives null, and nodes higher up are
// not searched.
PlayedLevel* PlayedLevel::ofContent(const engine::Node& insideContent) {
  engine::Node* content = insideContent.parent();
  engine::Node* root = content ? content->parent() : nullptr;
  return root ? root->getComponent<PlayedLevel>() : nullptr;
}
