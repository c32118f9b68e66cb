// The results screen opened when a level attempt ends: on a win it stores the stars, shows the
// earned coins (×2 or ×3 by the needle after a rewarded video) and pays them only when the player
// leaves by home or next level; on a loss it shows nothing of its own and restarts the same level
// by itself. Each opening pays once and is left once: the first leaving tap takes it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "level/level_screens.h"

class RewardBurst;

class node_jieSuan : public engine::Component, public LevelResults {
 public:
  ENGINE_COMPONENT(node_jieSuan)

  engine::NodeRef node_game;
  engine::NodeRef node_zhuYe;
  engine::NodeRef node_guanQiaUI;
  engine::NodeRef node_shuYing;
  engine::NodeRef node_zongJinBi;
  engine::NodeRef text_zongJinBi;
  engine::NodeRef node_huoDeJinBi;
  engine::NodeRef text_huoDeJinBi;
  engine::NodeRef node_win;
  engine::NodeRef node_lose;
  engine::NodeRef node_show;
  engine::NodeRef node_level;
  engine::NodeRef node_fanBei;  // the multiplier meter; its child "img" is the needle
  engine::NodeRef btn_kanShiPin;
  engine::NodeRef btn_shuaXin;
  engine::NodeRef btn_xiYiGuan;
  engine::NodeRef text_level;
  engine::NodeRef node_xing;  // the stars in order, each with its lit picture as child "img"
  engine::NodeRef LinesDrawer;
  bool win = false;
  int deFen = 3;
  int jiangLiJinBi = 0;
  int comeFromID = 1;

  static constexpr const char* kWinSound = "小号-庆祝-综艺游戏胜利";
  static constexpr const char* kLoseSound = "游戏失败-蜜蜂蜇失败";
  static constexpr double kPopSeconds = 0.28;
  static constexpr double kLossRestartDelay = 0.01;
  static constexpr double kNeedleStepSeconds = 0.06;
  static constexpr int kNeedleLoops = 6;
  // The meter's ×2 and ×3 marks, in degrees.
  static constexpr float kMarkTimesTwo = 60;
  static constexpr float kMarkTimesThree = 96;

  // The stored score list with the entry at (levelNumber − 1) replaced by the score; the list as
  // it was (with a log line) when it has no such entry.
  static std::string withScore(const std::string& stored, int levelNumber, int score);

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void start() override;

  void setOutcome(bool won, int coins, int fromId, int stars) override {
    win = won;
    jiangLiJinBi = coins;
    comeFromID = fromId;
    deFen = stars;
  }

  void zhuYe();
  void shuaXin();
  void xiaYiGuan();
  void kanShiPinXiaYiGuan();
  void kanShiPinHuoQuFanBeiJiangLi();
  void gai();
  void setNode_show();

 private:
  // The first leaving tap of an opening (home, restart, next) takes it; false when one already has.
  bool beginLeaving();
  // The screen of `self` while the opening `opening` is still the one shown, else nothing.
  static node_jieSuan* openingOf(const engine::NodeRef& self, int opening);
  // The action of a timer or video started during the opening `opening`: it runs only while that
  // opening is still the one on screen and has not been left.
  std::function<void()> whileOpen(int opening, std::function<void(node_jieSuan&)> action);
  void openWin();
  void openLoss();
  void runNeedle();
  // Ends a spin: the needle stops on its mark and the earned coins are multiplied. Only a spin
  // that ran its course announces the amount; one cut short by a leaving tap settles silently
  // so the tap pays the multiplied coins at once, as a toast then would land on the next screen.
  void settleNeedle(bool ranItsCourse);
  void payCoins();
  // The burst of coins flying from the earned amount to the total, or nothing.
  RewardBurst* coinBurst() const;
  // The balance with this opening's earned coins on it, as the total shows it once they land.
  int64_t shownTotal() const;
  engine::Node* needle() const;
  int levelNumber_ = 0;
  int opening_ = 0;
  bool leaving_ = false;
  bool multiplierTaken_ = false;
  int spinMultiplier_ = 0;  // the multiplier a running spin will land on; 0 when none runs
  engine::Sequence spin_;
};
