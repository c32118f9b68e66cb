// Toast timing: hidden box → fade in → wait → gone.
#include "foundation/node_tips.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/tween/tween_manager.h"

// Runs a toast as a chain of tweens that starts whenever its node is enabled and ends by
// destroying that node. Text and duration are read once, at that moment, so they must be set
// before. Each callback tests its reference first, as the node may go while a tween is pending.
void node_tips::describe(engine::FieldVisitor& f) {
  f.field("text", text);
  f.field("duration", duration);
  f.field("node_text", node_text);
}

void node_tips::onEnable() {
  node().setLocalScale({1, 1});
  if (auto* label = node_text ? node_text->getComponent<engine::Label>() : nullptr)
    label->setText(text);
  else
    engine::log::warning("node_tips: " + node().path() + " has no label in node_text");

  auto& tweens = engine().tweens();
  engine::NodeRef self = nodeRef();
  // Shared by both paths below, so the waiting time is the same with or without the box.
  auto waitThenGo = [self, seconds = duration] {
    if (!self) return;
    self->engine().tweens().value(self.get(), 0.f, 1.f, seconds, {}).onComplete([self] {
      if (self) self->destroy();
    });
  };
  engine::Node* box = node().findChild("node_kk");
  auto* image = box ? box->getComponent<engine::Image>() : nullptr;
  if (!image) {
    // Without its box the toast still shows its text for the same time.
    engine::log::warning("node_tips: " + node().path() + " has no node_kk image");
    tweens.value(&node(), 0.f, 1.f, kFadeInSeconds, {}).onComplete(waitThenGo);
    return;
  }
  engine::Ref<engine::Image> imageRef(image);
  // A fade of 0 s hides the box first; the visible fade starts from its completion, so it begins
  // at zero opacity.
  tweens.fadeTo(image, 0.f, 0).onComplete([imageRef, waitThenGo] {
    if (engine::Image* img = imageRef.get())
      img->engine().tweens().fadeTo(img, 1.f, kFadeInSeconds).onComplete(waitThenGo);
  });
}
