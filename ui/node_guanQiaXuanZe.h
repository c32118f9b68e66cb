// The level select: one item per entry of the level order table, "LV " + its position; an
// unlocked level shows its stars and is entered on a tap, a locked one is unlocked by a rewarded
// video (at once where there are no videos) and entered. The grid is built each time the screen
// opens, scrolled to the current level, and thrown away when it closes.
#pragma once

#include <string>

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_guanQiaXuanZe : public engine::Component {
 public:
  ENGINE_COMPONENT(node_guanQiaXuanZe)

  engine::TemplateRef item;
  engine::NodeRef node_zhuYe;
  engine::NodeRef node_game;
  engine::NodeRef node_guanQiaUI;
  engine::NodeRef node_level;
  engine::NodeRef Content;
  engine::NodeRef node_scroll;  // the viewport carrying the ScrollView over Content

  static constexpr const char* kLockedFrame = "Img/node_guanQiaXuanZe/0";
  static constexpr const char* kLockedColour = "#4B4B4B";
  static constexpr const char* kUnlockedColour = "#AE5918";
  static constexpr const char* kUnlockedToast = "Successfully unlocked";
  static constexpr int kColumns = 4;
  static constexpr float kCellWidth = 200, kCellHeight = 260, kColumnGap = 36, kRowGap = 40, kPadding = 40;

  // Where item p (from 1) sits in Content, whose rectangle is contentHeight(count) tall and
  // centred on its own origin.
  static engine::Vec2 itemPosition(int position, int count);
  static float contentHeight(int count);

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void onDisable() override;

  void setContent();
  void goToGuanQia(const std::string& s);
  void fanHui();

 private:
  void onLockedTap(const std::string& id);
};
