// The in-level HUD at "Canvas/node_ui/node_guanQiaUI": the one way into a level (goToGuanQia,
// which also paces interstitials), the ink gauge the stroke drains, the coin total, and the
// home, restart, hint and skip-level buttons.
#pragma once

#include <optional>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "level/level_screens.h"

class node_guanQiaUI : public engine::Component, public LevelHud {
 public:
  ENGINE_COMPONENT(node_guanQiaUI)

  engine::NodeRef node_game;
  engine::NodeRef node_zhuYe;
  engine::NodeRef node_jieSuan;
  engine::NodeRef btn_sheZhi;
  engine::NodeRef btn_dengPao;
  engine::NodeRef btn_shuaXin;
  engine::NodeRef btn_xiaYiGuan;
  engine::NodeRef node_sheZhi;
  engine::NodeRef node_tiShi;
  engine::NodeRef node_level;
  engine::NodeRef slider_huaBi;  // carries the Slider; its child "Text" carries the percentage Label
  engine::NodeRef text_zongJinBi;
  engine::NodeRef LinesDrawer;

  static constexpr double kLevelSwapDelay = 0.01;
  static constexpr double kGaugeTweenSeconds = 0.2;
  // A skip or next is on its way until the level it brings has been on screen this long (seconds
  // of real time from the press): the second tap of a hurried double tap lands within it.
  static constexpr double kSkipSettleSeconds = 0.4;
  // What a tap on the greyed hint button says once the stroke is drawn.
  static constexpr const char* kNoHintAfterDrawing = "Hints help before you draw. Restart to see one again.";

  // The component on "Canvas/node_ui/node_guanQiaUI", or nothing (with a log line naming the caller).
  static node_guanQiaUI* find(engine::Engine& engine, const char* caller);
  // The gauge caption: s × 100 in single precision, nearest whole number (ties to even), then "%".
  static std::string inkText(float s);

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void start() override;
  void lateUpdate() override;

  void goToGuanQia(const std::string& s);
  void set_slider_huaBi(float s);
  void zhuYe();
  void shuaXin();
  void xiaYiGuan();
  void kanShiPinXiaYiGuan();
  void showNode_tishi();
  void dengPao();

  void showInkLeft(float inkLeft) override { set_slider_huaBi(inkLeft); }
  std::optional<float> gaugeValue() const override;

  // A hint is offered while the player may still draw: a level is in play and its stroke not
  // yet ended.
  bool hintOffered() const;

 private:
  void advanceToNextLevel();
  void maybeShowInterstitial();
  void showLevelHint();
  // Refuses a hint tap once the drawing phase is over, saying why; true when refused.
  bool refuseHintAfterDrawing();
  // The hint button's look follows whether a hint is offered.
  void showHintOffered(bool offered);

  bool levelSwapPending_ = false;
  // Counts level swaps asked for; a swap whose number is no longer the latest (home was pressed
  // meanwhile) loads nothing.
  unsigned levelSwapTicket_ = 0;
  // The swap the latest skip or next asked for, and when (real time).
  unsigned skipTicket_ = 0;
  double skipAt_ = -1e9;
  bool hintGreyed_ = false;
  engine::Color hintColor_{1, 1, 1, 1};
};
