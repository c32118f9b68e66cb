// The new-version popup.
#include "ui/node_tc_banBenShengJi.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/render/slider.h"
#include "foundation/common.h"
#include "services/WxLogin.h"
#include "ui/button_feedback.h"
#include "ui/new_version.h"
#include "ui/screen_nodes.h"

// Fills the popup from the received configuration each time it is enabled, and reads that
// configuration again when the upgrade button is tapped, so the download link never depends on
// what the labels show. When no offer can be read, both paths log the reason and stop. Closing
// switches the node off, which leads to onDisable and the one-time action waiting there.
void node_tc_banBenShengJi::describe(engine::FieldVisitor& f) {
  f.field("node_ui", node_ui);
  f.field("text_bt", text_bt);
  f.field("text_dx", text_dx);
  f.field("text", text);
  f.field("slider", slider);
  f.handler("setData", [this](const engine::HandlerArgs&) { setData(); });
  f.handler("shengJi", [this](const engine::HandlerArgs&) { shengJi(); });
  f.handler("guanBi", [this](const engine::HandlerArgs&) { guanBi(); });
}

void node_tc_banBenShengJi::onEnable() { setData(); }

void node_tc_banBenShengJi::onDisable() {
  if (!onDisableAction) return;
  // The action is moved out and the member cleared before the call, so an action that sets a new
  // onDisableAction keeps it, and one that leads back here does not run twice. The explicit null
  // is needed because a moved-from std::function has no specified content.
  auto action = std::move(onDisableAction);
  onDisableAction = nullptr;
  action();
}

void node_tc_banBenShengJi::setData() {
  constexpr const char* kCaller = "node_tc_banBenShengJi.setData";
  // Everything is blanked before the read, so a failed read leaves an empty popup and not the text
  // of an earlier showing.
  ui::setLabelText(text_bt, "", kCaller);
  ui::setLabelText(text_dx, "", kCaller);
  ui::setLabelText(text, "", kCaller);
  if (auto* gauge = slider ? slider->getComponent<engine::Slider>() : nullptr) gauge->setValue(0);
  std::string why;
  const auto offer = new_version::read(Common::get().configs, why);
  if (!offer) {
    engine::log::warning(std::string(kCaller) + ": " + why + "; the popup stays empty");
    return;
  }
  ui::setLabelText(text_bt, "是否升级到 " + offer->version + " ?", kCaller);
  ui::setLabelText(text_dx, "新版本大小：" + offer->size, kCaller);
  std::string lines;
  // The break goes before each entry: changes "a" and "b" give "\na\nb", and an empty list gives
  // an empty text.
  for (const std::string& change : offer->changes) lines += "\n" + change;
  ui::setLabelText(text, lines, kCaller);
}

void node_tc_banBenShengJi::shengJi() {
  ui::buttonFeedback(engine());
  std::string why;
  const auto offer = new_version::read(Common::get().configs, why);
  if (!offer) {
    engine::log::warning("node_tc_banBenShengJi.shengJi: " + why + "; nothing to download");
    return;
  }
  if (WxLogin* bridge = WxLogin::find(engine(), "node_tc_banBenShengJi.shengJi"))
    bridge->shengJi(offer->apkLink, engine::dataDir() + kPackageFile);
}

engine::Node* node_tc_banBenShengJi::progressSlider() { return slider.get(); }

void node_tc_banBenShengJi::guanBi() {
  node().setActive(false);
  ui::buttonFeedback(engine());
}
