// The vanish effect's tweens.
#include "foundation/yanjiang_effect.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_manager.h"

void yanjiang_effect::describe(engine::FieldVisitor& f) {
  f.field("duration", duration);
  f.field("endScale", endScale);
}

void yanjiang_effect::start() {
  auto& tweens = engine().tweens();
  // endScale multiplies the node's own scale: a node at 2 grows to 3.2 with the default 1.6.
  const engine::Vec2 from = node().localScale();
  tweens.scaleTo(&node(), from * endScale, duration).setEase(engine::Ease::OutQuad);
  if (auto* sprite = node().getComponent<engine::Sprite>()) tweens.fadeTo(sprite, 0.f, duration);
  engine::NodeRef self = nodeRef();
  // Serves as a timer as long as the other tweens, so the node is removed even without a Sprite.
  tweens.value(&node(), 0.f, 1.f, duration, {}).onComplete([self] {
    if (self) self->destroy();
  });
}
