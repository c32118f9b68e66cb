// Each time its node is shown, sends `count` reward icons (instances of `icon`, which carry
// node_xiaoHongBao) from this node, `spacing` seconds apart. A counter label given to countUp
// climbs with the icons as they land, so a total changes when the coins reach it.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class RewardBurst : public engine::Component {
 public:
  ENGINE_COMPONENT(RewardBurst)

  engine::TemplateRef icon;
  int count = 6;
  float spacing = 0.07f;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void onDisable() override;

  // Sends another burst now.
  void send();
  // The counter shows `from` at once and climbs to `to` as the icons on their way land, the last
  // one showing `to`; with none on their way yet, the next burst carries the count.
  void countUp(const engine::NodeRef& counter, int64_t from, int64_t to);
  // The counter climbs on from what it shows to `to` with the icons still to land.
  void countOnTo(int64_t to);
  // Icons landing from now on leave the counter as it is.
  void stopCounting();

 private:
  void landed();
  void showCount();

  engine::NodeRef counter_;
  int64_t shown_ = 0, target_ = 0;
  int onTheirWay_ = 0;  // icons sent or waiting to be sent that have not landed
};
