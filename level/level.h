// The controller on every level template's root: fills the ink, wires the countdown, the dogs
// and the hives, records the entry, and releases everything when the stroke ends.
#pragma once

#include <string>
#include <vector>

#include "actors/play_context.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"

class level : public engine::Component, public PlayedLevel {
 public:
  ENGINE_COMPONENT(level)

  float csylNum = 100;    // ink budget: stroke points the level allows
  float dqsyylNum = 100;  // ink left
  int jiangLiJinBi = 20;  // coins for winning
  engine::NodeRef node_tiShi;
  bool EndDraw = false;
  int ID = 0;
  std::vector<engine::NodeRef> node_mao;
  std::vector<engine::NodeRef> node_miFengWo;
  engine::NodeRef node_daoJiShi;
  engine::NodeRef node_spring;
  std::vector<std::string> node_hlpzt;

  // The level being played: the first child of "Canvas/node_game/node_level", or nothing (with
  // a log line naming the caller).
  static level* current(engine::Engine& engine, const char* caller);
  // The level a node inside the content node belongs to (its grandparent), or nothing.
  static level* ofContent(const engine::Node& insideContent);

  // The id after the first "_" of a level node's name; nothing unless an integer follows.
  static bool parseId(const std::string& nodeName, int& id);

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;

  bool strokeDone() const override { return EndDraw; }
  int levelId() const override { return ID; }

  void jieShuHuaXian();
  void kaiShiHuaXian();
  // The entry step has run (0.01 s after the set-up): the id is read, the level recorded.
  bool entered() const { return entered_; }

 private:
  void enterLevel();
  // The HUD's title "Level N" for level number `number`; a missing title is logged when asked.
  void showTitle(int number, bool logMissing);
  bool entered_ = false;
  void replaceCountdown(engine::Node& content);
};
