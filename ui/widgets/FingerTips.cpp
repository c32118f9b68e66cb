// The finger hint's re-show timer.
#include "ui/widgets/FingerTips.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

// Uses a tween on the node as a delay whose completion shows the node again; hiding the node or
// calling the handler starts it.
void FingerTips::describe(engine::FieldVisitor& f) {
  f.handler("kaiShiDongHuaJiShi", [this](const engine::HandlerArgs&) { kaiShiDongHuaJiShi(); });
  f.handler("tingZhiDongHuaJiShi", [this](const engine::HandlerArgs&) { tingZhiDongHuaJiShi(); });
}

void FingerTips::onDisable() { kaiShiDongHuaJiShi(); }

void FingerTips::kaiShiDongHuaJiShi() {
  engine::TweenManager& tweens = engine().tweens();
  // Restarts the wait instead of stacking timers, and also ends other tweens on this node.
  tweens.killTweensOf(&node());
  engine::NodeRef self = nodeRef();
  tweens.moveWorldZ(&node(), 0, kReshowSeconds).onComplete([self] {
    if (engine::Node* n = self.get()) n->setActive(true);
  });
}
