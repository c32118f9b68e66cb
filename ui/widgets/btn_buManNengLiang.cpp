// The energy countdown bar.
#include "ui/widgets/btn_buManNengLiang.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/slider.h"
#include "engine/tween/tween_manager.h"

namespace {

// Drives a slider from 1 to 0 with a tween and swaps the energy button's visibility with the
// node's own. Running out only deactivates the node; onDisable then does the cleanup, so both ways
// of ending share one path.
engine::Slider* sliderOf(const engine::NodeRef& node) { return node ? node->getComponent<engine::Slider>() : nullptr; }

}  // namespace

void btn_buManNengLiang::describe(engine::FieldVisitor& f) {
  f.field("slider_buManNengLiang", slider_buManNengLiang);
  f.field("btn_nengLiang", btn_nengLiang);
  f.field("duration", duration);
}

void btn_buManNengLiang::onEnable() {
  if (btn_nengLiang) btn_nengLiang->setActive(false);
  engine::Slider* slider = sliderOf(slider_buManNengLiang);
  if (!slider) {
    engine::log::warning("btn_buManNengLiang.onEnable: slider_buManNengLiang has no Slider");
    // The button is already hidden here and returns only when this node is disabled.
    return;
  }
  slider->setValue(1);
  engine::NodeRef self = nodeRef();
  // The slider is the tween's target, which is how onDisable finds and stops an unfinished
  // countdown.
  engine().tweens()
      .value(slider, 1.f, 0.f, duration, [slider](float v) { slider->setValue(v); })
      .onComplete([self] {
        if (engine::Node* n = self.get()) n->setActive(false);
      });
}

void btn_buManNengLiang::onDisable() {
  if (engine::Slider* slider = sliderOf(slider_buManNengLiang)) engine().tweens().killTweensOf(slider);
  if (btn_nengLiang) btn_nengLiang->setActive(true);
}
