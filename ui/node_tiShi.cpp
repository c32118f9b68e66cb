// The hint overlay.
#include "ui/node_tiShi.h"

#include "audio/audio_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "foundation/global.h"
#include "ui/button_feedback.h"

void node_tiShi::describe(engine::FieldVisitor& f) {
  f.field("node_level", node_level);
  f.field("text", text);
  f.handler("guanBi", [this](const engine::HandlerArgs&) { guanBi(); });
}

void node_tiShi::onEnable() {
  engine::Node* level = node_level ? node_level->child(0) : nullptr;
  engine::Node* content = level ? level->findChild("node_neiRong") : nullptr;
  if (content) {
    hidden_ = content;
    hiddenWasActive_ = content->activeSelf();
    content->setActive(false);
  } else {
    engine::log::warning("node_tiShi.onEnable: no level content under node_level; nothing to hide");
  }
  if (engine::Node* box = node().findChild("node_kk")) {
    box->setLocalScale({0, 0});
    engine().tweens().scaleTo(box, engine::Vec2{1, 1}, kPopSeconds);
  } else {
    engine::log::warning("node_tiShi.onEnable: " + node().path() + " has no node_kk to pop in");
  }
  if (AudioController* audio = AudioController::find(engine(), "node_tiShi.onEnable"))
    audio->PlayEffect(kSound, false, AudioController::kStoredVolume);
  Global::vibrator(engine(), kVibrationMs);
}

void node_tiShi::onDisable() {
  if (engine::Node* content = hidden_.get()) content->setActive(hiddenWasActive_);
  hidden_ = {};
  // Switched off with the HUD around it (the player left the level): closed as well, or it would
  // open again over whatever level the HUD next comes back with.
  if (node().activeSelf()) node().setActive(false);
}

void node_tiShi::guanBi() {
  node().setActive(false);
  ui::buttonFeedback(engine());
}
