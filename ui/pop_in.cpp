// Panel pop-in.
#include "ui/pop_in.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

namespace ui {

// Drops a panel to zero scale and tweens it to full size, with the OutBack ease carrying it
// briefly past 1.
void popIn(engine::Node* node, double seconds) {
  if (!node) return;
  engine::TweenManager& tweens = node->engine().tweens();
  // A tween still running from an earlier showing would otherwise keep changing the node during
  // this one.
  tweens.killTweensOf(node);
  node->setLocalScale(engine::Vec2{0, 0});
  tweens.scaleTo(node, 1.f, seconds).setEase(engine::Ease::OutBack);
}

}  // namespace ui
