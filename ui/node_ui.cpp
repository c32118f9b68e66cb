// The UI root: settings panel and the hidden-but-working ad bridge node.
#include "ui/node_ui.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/tween/tween_manager.h"
#include "foundation/common.h"
#include "ui/button_feedback.h"

// Switches the settings panel on and off and prepares the node_Kestrad panel whenever the root is
// enabled. That panel is shown and hidden by scale alone: onEnable sets it to zero, and
// showNode_Kestrad then swaps between zero and kAdPanelScale without touching its active state.
void node_ui::describe(engine::FieldVisitor& f) {
  f.field("node_sheZhi", node_sheZhi);
  f.field("btn_Kestrad", btn_Kestrad);
  f.field("node_Kestrad", node_Kestrad);
  f.handler("showNode_sheZhi", [this](const engine::HandlerArgs&) { showNode_sheZhi(); });
  f.handler("hideNode_sheZhi", [this](const engine::HandlerArgs&) { hideNode_sheZhi(); });
  f.handler("showNode_Kestrad", [this](const engine::HandlerArgs&) { showNode_Kestrad(); });
}

void node_ui::onEnable() {
  // The button needs the debug flag as well as the ad flag; the node below needs only the ad flag,
  // but stays off in the editor.
  if (btn_Kestrad) btn_Kestrad->setActive(Common::get().KestradAD && Common::get().debug);
  if (node_Kestrad) {
    node_Kestrad->setActive(Common::get().KestradAD && !engine::platform::isEditor());
    // Scaled away rather than switched off: the bridge keeps loading while its panel is unseen.
    node_Kestrad->setLocalScale(engine::Vec2{0, 0});
  }
}

void node_ui::showNode_sheZhi() {
  if (node_sheZhi) node_sheZhi->setActive(true);
  ui::buttonFeedback(engine());
}

void node_ui::hideNode_sheZhi() {
  if (node_sheZhi) node_sheZhi->setActive(false);
  ui::buttonFeedback(engine());
}

void node_ui::showNode_Kestrad() {
  if (!node_Kestrad) return;
  // The present scale serves as the open/closed state, so no flag is kept: 0 goes to 0.8, and any
  // other value, even one in the middle of the tween, goes back to 0.
  const float to = node_Kestrad->localScale().x == 0 ? kAdPanelScale : 0;
  engine().tweens().scaleTo(node_Kestrad.get(), engine::Vec2{to, to}, kAdPanelTweenSeconds);
}
