// The skin-obtained popup.
#include "ui/node_huoDePiFu.h"

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/animator.h"
#include "engine/render/image.h"
#include "engine/tween/tween_manager.h"
#include "foundation/global.h"
#include "ui/button_feedback.h"
#include "ui/pop_in.h"
#include "ui/screen_nodes.h"

// Shows a newly obtained skin each time the popup's node is enabled: the card pops in, the skins
// left in the holder are removed, and the template named by node_dongHua is instantiated and
// animated. The shop writes node_dongHua before it activates the node, and that order matters
// because the reference is read in onEnable. The endless glow pulse is set up separately in start,
// and guanBi hides the popup and shows node_zhuYe.
void node_huoDePiFu::describe(engine::FieldVisitor& f) {
  f.field("node_zhuYe", node_zhuYe);
  f.field("img_guang", img_guang);
  f.field("node_show", node_show);
  f.field("node_dongHua", node_dongHua);
  f.field("node_kuang", node_kuang);
  f.handler("guanBi", [this](const engine::HandlerArgs&) { guanBi(); });
}

void node_huoDePiFu::onEnable() {
  ui::popIn(node_kuang.get());
  engine::Node* holder = node_show.get();
  if (!holder) {
    engine::log::warning("node_huoDePiFu.onEnable: no node_show to hold the skin");
    return;
  }
  // Taken out at once, so the new skin is the only one shown from this frame on.
  for (engine::Node* old : Global::getAllChildren(holder)) {
    old->setActive(false);
    old->destroy();
  }
  auto source = node_dongHua.get(engine());
  if (!source) {
    engine::log::warning("node_huoDePiFu.onEnable: no skin template \"" + node_dongHua.path + "\"");
    return;
  }
  engine::Node* skin = engine().instantiate(*source, holder);
  // The template's own "name" wins, with the instance's name as the fallback, because the clip
  // played below is built from it: a skin named "a" plays "a_1".
  skin->setName(source->json().value("name", skin->name()));
  skin->setLocalPosition(engine::Vec3{0, -100, 0});
  skin->setLocalScale(engine::Vec2{100, 100});
  if (auto* animator = skin->getComponent<engine::Animator>())
    animator->play(skin->name() + "_1");
  else
    engine::log::warning("node_huoDePiFu.onEnable: skin \"" + skin->name() + "\" has no Animator");
}

void node_huoDePiFu::start() {
  auto* glow = img_guang ? img_guang->getComponent<engine::Image>() : nullptr;
  if (!glow) {
    engine::log::warning("node_huoDePiFu.start: img_guang has no Image to pulse");
    return;
  }
  // One loop fades down to 0.4 and back to 1 in 0.4 seconds each way, so the glow pulses every 0.8
  // seconds; -1 repeats it without end.
  engine::TweenManager& tweens = engine().tweens();
  tweens.sequence(glow)
      .append(tweens.fadeTo(glow, kGlowLowAlpha, kGlowHalfSeconds))
      .append(tweens.fadeTo(glow, 1.f, kGlowHalfSeconds))
      .setLoops(-1);
}

void node_huoDePiFu::guanBi() {
  node().setActive(false);
  ui::setActive(node_zhuYe, true);
  ui::buttonFeedback(engine());
}
