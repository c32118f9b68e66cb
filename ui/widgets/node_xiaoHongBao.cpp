// Reward icons flying to the counter.
#include "ui/widgets/node_xiaoHongBao.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "foundation/random_helper.h"
#include "foundation/scene_names.h"

// Chains tweens through their completions: swell to 1.2, settle to 1, then fly and shrink
// together. Each completion looks the node up again through a NodeRef, so an icon destroyed midway
// ends the chain quietly.
void node_xiaoHongBao::start() {
  const int a = RandomHelper::GetNormalRandom(engine().random(), 0, kMaxOffset), b = RandomHelper::GetNormalRandom(engine().random(), 0, kMaxOffset);
  // A draw of 7 shifts by 7 and a draw of 8 by -8, so icons scatter to both sides.
  node().setAnchoredPosition(engine::Vec2{static_cast<float>(offsetFor(a)), static_cast<float>(offsetFor(b))});
  engine::TweenManager& tweens = engine().tweens();
  engine::NodeRef self = nodeRef();
  tweens.scaleTo(&node(), 1.2f, 0.2).onComplete([self] {
    engine::Node* icon = self.get();
    if (!icon) return;
    icon->engine().tweens().scaleTo(icon, 1.f, 0.1).onComplete([self] {
      engine::Node* flying = self.get();
      if (!flying) return;
      engine::TweenManager& t = flying->engine().tweens();
      if (engine::Node* counter = flying->engine().find(scene_names::kMoneyCounter))
        t.moveWorld(flying, counter->worldPosition(), 0.6);
      else
        engine::log::warning("node_xiaoHongBao.start: no money counter at " + std::string(scene_names::kMoneyCounter));
      // Takes the same 0.6 seconds as the flight, so its end marks arrival. Without a counter the
      // icon still shrinks, reports landing and goes.
      t.scaleTo(flying, 0.6f, 0.6).onComplete([self] {
        engine::Node* done = self.get();
        if (!done) return;
        // The callback is emptied before it is called, so it cannot run twice.
        if (auto* icon = done->getComponent<node_xiaoHongBao>(); icon && icon->onLanded) std::exchange(icon->onLanded, nullptr)();
        done->destroy();
      });
    });
  });
}
