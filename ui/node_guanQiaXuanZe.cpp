// The level select.
#include "ui/node_guanQiaXuanZe.h"

#include <algorithm>

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "foundation/common.h"
#include "foundation/game_analytics.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "ui/button_feedback.h"
#include "ui/node_guanQiaUI.h"
#include "ui/pop_in.h"
#include "ui/screen_nodes.h"
#include "ui/video_offer.h"
#include "ui/widgets/ScrollView.h"

using ui::setActive;

namespace {

// Listeners and ad callbacks hold a node handle instead of this, and get null here once the node
// is gone, so each caller checks the result.
node_guanQiaXuanZe* screenOf(const engine::NodeRef& node) {
  return node ? node->getComponent<node_guanQiaXuanZe>() : nullptr;
}

void setLabelColour(engine::Node* item, const char* colour) {
  engine::Node* text = item->findChild("text");
  if (auto* label = text ? text->getComponent<engine::Label>() : nullptr)
    label->setColor(engine::Color::parse(colour).value_or(engine::Color::black()));
}

}  // namespace

// Rows are rounded up, so kColumns + 1 items take two rows with one gap between them. A count of
// zero or less leaves just the two paddings.
float node_guanQiaXuanZe::contentHeight(int count) {
  const int rows = (std::max(count, 0) + kColumns - 1) / kColumns;
  return 2 * kPadding + rows * kCellHeight + std::max(rows - 1, 0) * kRowGap;
}

// position counts from 1, and the result is measured from the centre of the content, with y
// falling row by row. Position kColumns + 1 has index kColumns, so it lands in row 1, column 0.
// count must be the one the content height was set from, or the rows shift.
engine::Vec2 node_guanQiaXuanZe::itemPosition(int position, int count) {
  const int index = position - 1, row = index / kColumns, column = index % kColumns;
  const float rowWidth = kColumns * kCellWidth + (kColumns - 1) * kColumnGap;
  const float x = -rowWidth / 2 + kCellWidth / 2 + column * (kCellWidth + kColumnGap);
  const float y = contentHeight(count) / 2 - kPadding - kCellHeight / 2 - row * (kCellHeight + kRowGap);
  return {x, y};
}

void node_guanQiaXuanZe::describe(engine::FieldVisitor& f) {
  f.field("item", item);
  f.field("node_zhuYe", node_zhuYe);
  f.field("node_game", node_game);
  f.field("node_guanQiaUI", node_guanQiaUI);
  f.field("node_level", node_level);
  f.field("Content", Content);
  f.field("node_scroll", node_scroll);
  f.handler("setContent", [this](const engine::HandlerArgs&) { setContent(); });
  f.handler("goToGuanQia", [this](const engine::HandlerArgs& a) {
    if (a.empty())
      engine::log::warning("node_guanQiaXuanZe.goToGuanQia: no level id given");
    else
      goToGuanQia(a[0]);
  });
  f.handler("fanHui", [this](const engine::HandlerArgs&) { fanHui(); });
}

// The grid is rebuilt at every showing, so it reflects the unlocks and stars stored at that
// moment; onDisable empties it again.
void node_guanQiaXuanZe::onEnable() {
  setContent();
  if (!engine::platform::isEditor()) GameAnalytics::event("xuanGuanYe");
}

void node_guanQiaXuanZe::onDisable() { Global::destroyAllChildren(Content.get()); }

void node_guanQiaXuanZe::setContent() {
  engine::Node* grid = Content.get();
  if (!grid) {
    engine::log::warning("node_guanQiaXuanZe.setContent: no Content to build the grid in");
    return;
  }
  // Destroyed nodes stay until the end of the frame: taken out of the grid now so that the new
  // items are the only ones in it.
  for (engine::Node* old : Global::getAllChildren(grid)) {
    old->setActive(false);
    old->destroy();
  }
  // The old items are already gone by now, so a missing template leaves an empty grid.
  auto source = item.get(engine());
  if (!source) {
    engine::log::warning("node_guanQiaXuanZe.setContent: no item template \"" + item.path + "\"");
    return;
  }
  // A level has two keys here: its id, which decides the unlock and is what a tap enters, and its
  // place in this list, which gives the label, the grid cell and the star entry.
  const std::vector<std::string>& order = Common::get().guanQiaPaiXu;
  const int count = static_cast<int>(order.size());
  const std::string unlocked = PlayerData::getYiJieSuoGuanQia();
  const std::vector<std::string> stars = PlayerData::splitList(PlayerData::getGuanQiaDeFen());
  grid->rect().size = {grid->rect().size.x, contentHeight(count)};
  int unreadable = 0;
  engine::NodeRef self = nodeRef();
  for (int p = 1; p <= count; ++p) {
    const std::string id = order[p - 1];
    // Built switched off and activated at the end of the loop body, once its name, place, look and
    // listener are set.
    engine::Node* entry = engine().instantiate(*source, grid, false);
    // onLockedTap looks the item up by this name to shake it, so both must build it the same way.
    entry->setName("item_guanQia_" + id);
    entry->setLocalPosition(itemPosition(p, count));
    ui::setLabelText(engine::NodeRef(entry->findChild("text")), "LV " + std::to_string(p), "node_guanQiaXuanZe.setContent");
    auto* button = entry->getComponent<engine::Button>();
    if (button) {
      // Whatever clicks the template carries are dropped, leaving the listener added below as the
      // item's response to a tap.
      button->onClick.clear();
      button->removeAllListeners();
    }
    engine::Node* starRow = entry->findChild("node_xing");
    if (!PlayerData::listContains(unlocked, id)) {
      setLabelColour(entry, kLockedColour);
      if (starRow) starRow->setActive(false);
      Global::loadResImg(entry->findChild("node_kk"), kLockedFrame);
      if (button) button->addListener([self, id] {
        if (node_guanQiaXuanZe* screen = screenOf(self)) screen->onLockedTap(id);
      });
    } else {
      setLabelColour(entry, kUnlockedColour);
      int earned = 0;
      // The stored stars may be shorter than the level list; levels past its end show 0 stars
      // without counting as unreadable.
      if (p <= static_cast<int>(stars.size())) {
        if (auto value = PlayerData::listNumber(stars[p - 1]))
          earned = *value;
        else
          ++unreadable;
      }
      const auto starNodes = Global::getAllChildren(starRow);
      // Stars light from the left: with 2 earned, indexes 0 and 1 are lit and index 2 is switched
      // off.
      for (size_t i = 0; i < starNodes.size(); ++i)
        if (engine::Node* lit = starNodes[i]->findChild("img")) lit->setActive(static_cast<int>(i) < earned);
      if (starRow) starRow->setActive(true);
      if (button) button->addListener([&owner = engine(), self, id] {
        if (node_guanQiaXuanZe* screen = screenOf(self)) {
          screen->goToGuanQia(id);
          ui::buttonFeedback(owner);
        }
      });
    }
    entry->setActive(true);
    ui::popIn(entry);
  }
  if (unreadable)
    engine::log::warning("node_guanQiaXuanZe.setContent: " + std::to_string(unreadable) +
                         " entries of the stored stars are not numbers; shown as 0 stars");
  if (auto* scroll = node_scroll ? node_scroll->getComponent<ScrollView>() : nullptr) {
    // The inner max keeps the upper bound at 1 or more for an empty list, since std::clamp needs
    // low <= high. With 20 levels, a stored 0 centres on 1 and a stored 25 on 20.
    const int current = std::clamp(PlayerData::getNowGuanQiaID(), 1, std::max(count, 1));
    scroll->centreOn(itemPosition(current, count).y);
  }
}

// With no rewarded video to offer, the tap enters the level at once; otherwise entry waits for the
// closed-ad callback.
void node_guanQiaXuanZe::onLockedTap(const std::string& id) {
  if (engine::platform::isEditor() || !Common::get().KestradAD || !Common::get().rewarded) {
    Global::showTips(engine(), kUnlockedToast, false, 1);
    goToGuanQia(id);
  } else {
    engine::NodeRef self = nodeRef();
    // Set before the video is asked for, so that it is in place when the ad closes. The slot is
    // shared with the level HUD's video buttons, and a later assignment replaces this one. id is
    // captured by value because the callback outlives this call.
    Common::get().callback_videoAdClosed = [&owner = engine(), self, id](const engine::AdInfo& info) {
      if (Common::get().debug) Global::showTips(owner, info.toString(), false, 1);
      Global::showTips(owner, kUnlockedToast, false, 1);
      if (node_guanQiaXuanZe* screen = screenOf(self)) screen->goToGuanQia(id);
      GameAnalytics::adClick(info, 1);
      GameAnalytics::event("videoAdClosed_guanQiaXuanZe");
    };
    // No video to watch, no unlock: the level shakes its head with the toast saying why.
    if (!ui::askForRewardedVideo(engine(), "node_guanQiaXuanZe.locked"))
      ui::shake(Content ? Content->findChild("item_guanQia_" + id) : nullptr);
    GameAnalytics::event("videoAdShow_guanQiaXuanZe");
  }
  ui::buttonFeedback(engine());
}

// Switching this node off also empties the grid through onDisable. The HUD is switched on before
// it is asked for the level, which it loads after a short delay.
void node_guanQiaXuanZe::goToGuanQia(const std::string& s) {
  Global::destroyAllChildren(node_level.get());
  node().setActive(false);
  setActive(node_game, true);
  setActive(node_guanQiaUI, true);
  // The leading :: is needed because the member node_guanQiaUI hides the class of the same name.
  if (auto* hud = node_guanQiaUI ? node_guanQiaUI->getComponent<::node_guanQiaUI>() : nullptr)
    hud->goToGuanQia(s);
  else
    engine::log::warning("node_guanQiaXuanZe.goToGuanQia: node_guanQiaUI has no HUD component; no level");
  ui::buttonFeedback(engine());
}

void node_guanQiaXuanZe::fanHui() {
  node().setActive(false);
  setActive(node_zhuYe, true);
  ui::buttonFeedback(engine());
}
