// The level's countdown and its only way to win: it waits while the player draws, then ticks
// whole seconds; reaching 0 while the level is undecided wins it with stars from the ink left.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_daoJiShi : public engine::Component {
 public:
  ENGINE_COMPONENT(node_daoJiShi)

  engine::NodeRef txtTimer;  // the node carrying the seconds label
  float second = 10;         // seconds left

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void start() override;
  void update() override;

  void kaiShiDaoJiShi();
  void tingZhiDaoJiShi();
  void Timer();

  // Stars for the share of ink left: 3 above 0.66, 2 above 0.33, else 1.
  static int starsFor(float inkShare);

 private:
  void showSeconds();
  engine::TaskId tick_ = 0;
};
