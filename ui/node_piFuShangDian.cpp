// The skin shop.
#include "ui/node_piFuShangDian.h"

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "foundation/common.h"
#include "foundation/game_analytics.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "foundation/scene_names.h"
#include "ui/button_feedback.h"
#include "ui/node_huoDePiFu.h"
#include "ui/pop_in.h"
#include "ui/screen_nodes.h"
#include "ui/skin_choice.h"
#include "ui/video_offer.h"

using ui::setActive;

namespace {

// Finds the shop again through its node reference, so that a button listener or video callback
// that outlasts it gets null instead of a stale pointer.
node_piFuShangDian* shopOf(const engine::NodeRef& node) { return node ? node->getComponent<node_piFuShangDian>() : nullptr; }

void showChild(engine::Node* parent, const char* name, bool shown) {
  if (engine::Node* child = parent ? parent->findChild(name) : nullptr) child->setActive(shown);
}

}  // namespace

// Walks the unlock order table and returns the first id that is not owned, so the next skin for
// sale follows the table and not chance. With a table of a, b, c and a and c owned, the result is
// b; an empty result means that everything is owned.
std::string node_piFuShangDian::firstLocked(const std::string& owned) {
  for (const std::string& id : Common::get().piFuJieSuoShunXu)
    if (!PlayerData::listContains(owned, id)) return id;
  return "";
}

void node_piFuShangDian::describe(engine::FieldVisitor& f) {
  f.field("node_zhuYe", node_zhuYe);
  f.field("text_zongJinBi", text_zongJinBi);
  f.field("Content", Content);
  f.field("node_huoDePiFu", node_huoDePiFu);
  f.field("btn_suiJiJieSuo", btn_suiJiJieSuo);
  f.field("suiJiJieSuoJiaGe", suiJiJieSuoJiaGe);
  f.field("kanShiPinHuoDeJinBi", kanShiPinHuoDeJinBi);
  f.field("img_yuLan", img_yuLan);
  f.handler("setContent", [this](const engine::HandlerArgs&) { setContent(); });
  f.handler("suiJiJieSuo", [this](const engine::HandlerArgs&) { suiJiJieSuo(); });
  f.handler("kanShiPin", [this](const engine::HandlerArgs&) { kanShiPin(); });
  f.handler("fanHui", [this](const engine::HandlerArgs&) { fanHui(); });
}

void node_piFuShangDian::onEnable() {
  setContent();
  if (!engine::platform::isEditor()) GameAnalytics::event("piFuShangDian");
}

// Redraws the whole shop from the stored data, and is called again after each purchase, selection
// or coin gift. The cells are already in Content, and each one's node name is its skin id. The
// repair runs before the lists are read, so the cells show what it leaves in storage.
void node_piFuShangDian::setContent() {
  skin_choice::repair("node_piFuShangDian.setContent");
  ui::setLabelText(text_zongJinBi, std::to_string(PlayerData::getJinBi()), "node_piFuShangDian.setContent");
  const std::string owned = PlayerData::getYiJieSuoPiFu();
  const std::string selected = PlayerData::getDangQianXuanZePiFu();
  engine::NodeRef self = nodeRef();
  for (engine::Node* cell : Global::getAllChildren(Content.get())) {
    const std::string id = cell->name();
    engine::Node* show = cell->findChild("node_show");
    // The same cells are redrawn each time, so each is first put back to a plain unlocked look and
    // the branches below change only what differs.
    showChild(cell, "img_gou", false);
    showChild(show, "img", true);
    showChild(show, "img_suo", false);
    auto* button = cell->getComponent<engine::Button>();
    if (button) {
      // Without this, each redraw would add one more listener to the same button, and a single tap
      // would then act several times.
      button->onClick.clear();
      button->removeAllListeners();
    }
    if (!PlayerData::listContains(owned, id)) {
      showChild(show, "img", false);
      showChild(show, "img_suo", true);
      Global::loadResImg(show, kLockedCell);
      if (button) button->addListener([&owner = engine()] {
        Global::showTips(owner, kNotUnlocked, false, 1);
        ui::buttonFeedback(owner);
      });
    } else {
      Global::loadResImg(show, id == selected ? kWornCell : kOwnedCell);
      showChild(cell, "img_gou", id == selected);
      // The id is copied into the listener because the local string ends with this pass of the
      // loop.
      if (button) button->addListener([self, id] {
        if (node_piFuShangDian* shop = shopOf(self)) shop->select(id);
      });
    }
    ui::popIn(cell);
  }
  // Counted over the table rather than over the stored entries, so an empty or unknown entry in
  // the list never shows the sold-out face while a skin is still for sale.
  if (firstLocked(owned).empty()) {
    Global::loadResImg(btn_suiJiJieSuo.get(), kAllOwnedButton);
    showChild(btn_suiJiJieSuo.get(), "text", false);
  } else if (auto* image = btn_suiJiJieSuo ? btn_suiJiJieSuo->getComponent<engine::Image>() : nullptr) {
    // Undoes the sold-out face: the override picture is emptied and the text child is shown again
    // with the current price.
    image->overridePicture = {};
    showChild(btn_suiJiJieSuo.get(), "text", true);
    ui::setLabelText(engine::NodeRef(btn_suiJiJieSuo->findChild("text")), "Unlock " + std::to_string(suiJiJieSuoJiaGe),
                     "node_piFuShangDian.setContent");
  }
  if (auto* preview = img_yuLan ? img_yuLan->getComponent<engine::Image>() : nullptr)
    preview->setPicture("Img/renWu/" + skin_choice::worn() + "_4");
}

void node_piFuShangDian::select(const std::string& id) {
  // The id may live in the tapped cell's own listener, which setContent removes, so it is stored
  // first and not used afterwards.
  PlayerData::setDangQianXuanZePiFu(id);
  setContent();
  ui::buttonFeedback(engine());
}

void node_piFuShangDian::suiJiJieSuo() {
  // A balance equal to the price is enough: at a price of 100, 100 coins buy the skin and leave 0,
  // while 99 only bring the toast. This test comes before the sold-out one, so a player short of
  // coins gets this message even when nothing is left to buy.
  if (PlayerData::getJinBi() < suiJiJieSuoJiaGe) {
    Global::showTips(engine(), kNotEnoughCoins, false, 1);
    return;
  }
  const std::string owned = PlayerData::getYiJieSuoPiFu();
  const std::string id = firstLocked(owned);
  if (id.empty()) {
    Global::showTips(engine(), kAllUnlocked, false, 1);
  } else {
    // The skin is stored before the coins are taken: a purchase cut short never costs coins
    // without giving the skin.
    PlayerData::setYiJieSuoPiFu(PlayerData::appendToList(owned, id));
    PlayerData::setDangQianXuanZePiFu(id);
    PlayerData::setJinBi(PlayerData::getJinBi() - suiJiJieSuoJiaGe);
    setContent();
    if (auto* popup = node_huoDePiFu ? node_huoDePiFu->getComponent<::node_huoDePiFu>() : nullptr) {
      // Written before the popup is switched on, because its onEnable reads the reference to build
      // the skin.
      popup->node_dongHua = engine::TemplateRef{scene_names::skinTemplate(id), nullptr};
      // Switched off first so that the popup is enabled anew even if it was still open; its
      // onEnable is what swaps the skin shown.
      node_huoDePiFu->setActive(false);
      node_huoDePiFu->setActive(true);
    } else {
      engine::log::warning("node_piFuShangDian.suiJiJieSuo: no skin-obtained popup; \"" + id + "\" is owned and worn");
    }
  }
  ui::buttonFeedback(engine());
}

// Shared by the direct gift and the video callback. The balance is stored before setContent, which
// reads it back for the total.
void node_piFuShangDian::giveVideoCoins() {
  PlayerData::setJinBi(PlayerData::getJinBi() + kanShiPinHuoDeJinBi);
  Global::showTips(engine(), kCoinsGiven + std::to_string(kanShiPinHuoDeJinBi), false, 1);
  setContent();
}

void node_piFuShangDian::kanShiPin() {
  // In the editor, or when either ad flag is off, there is no video to wait for and the coins are
  // given at once.
  if (engine::platform::isEditor() || !Common::get().KestradAD || !Common::get().rewarded) {
    giveVideoCoins();
    ui::buttonFeedback(engine());
    return;
  }
  engine::NodeRef self = nodeRef();
  // Copied now, because the callback may run when there is no shop left to read the amount from.
  const int coins = kanShiPinHuoDeJinBi;
  // Set before the video is requested, so it is in place whenever the ad closes. The coins are
  // given here and not at the request, so asking for a video alone pays nothing.
  Common::get().callback_videoAdClosed = [&owner = engine(), self, coins](const engine::AdInfo& info) {
    if (Common::get().debug) Global::showTips(owner, info.toString(), false, 1);
    // The coins are the player's even when the shop went away meanwhile.
    if (node_piFuShangDian* shop = shopOf(self)) {
      // A shop that is still there also redraws itself, so the new total shows; the other branch
      // can only store the coins and show the toast.
      shop->giveVideoCoins();
    } else {
      PlayerData::setJinBi(PlayerData::getJinBi() + coins);
      Global::showTips(owner, kCoinsGiven + std::to_string(coins), false, 1);
    }
    GameAnalytics::adClick(info, 1);
    GameAnalytics::event("videoAdClosed_piFuShangDian");
  };
  ui::askForRewardedVideo(engine(), "node_piFuShangDian.kanShiPin");
  GameAnalytics::event("videoAdShow_piFuShangDian");
  ui::buttonFeedback(engine());
}

void node_piFuShangDian::fanHui() {
  node().setActive(false);
  setActive(node_zhuYe, true);
  ui::buttonFeedback(engine());
}
